// scripts/serve-web.sh run as a process on a free port, asked for files
// over plain HTTP: it serves the site's regular files and nothing else.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

constexpr auto SERVER_START_PATIENCE = std::chrono::seconds(20);
constexpr auto RETRY_PAUSE = std::chrono::milliseconds(50);
// A reply that has not come by then never will: a server stuck on a FIFO.
constexpr timeval REPLY_PATIENCE = {10, 0};

// A socket bound to 127.0.0.1, or -1.
int loopbackSocket(std::uint16_t port, bool connectToIt) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* const name = reinterpret_cast<sockaddr*>(&address);
  const int done = connectToIt ? ::connect(socket, name, sizeof address) : ::bind(socket, name, sizeof address);
  if (done != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// A port nothing listens on now: the one the system gives port 0.
std::uint16_t freePort() {
  const int socket = loopbackSocket(0, false);
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

struct Response {
  int status = 0;
  std::string body;
};

// GET `path` over HTTP/1.0; nothing when no server answers.
std::optional<Response> get(std::uint16_t port, const std::string& path) {
  const int socket = loopbackSocket(port, true);
  if (socket < 0) return std::nullopt;
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &REPLY_PATIENCE, sizeof REPLY_PATIENCE);
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
  ::send(socket, request.data(), request.size(), 0);
  std::string reply;
  char buffer[4096];
  for (ssize_t got; (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, got);
  ::close(socket);
  const std::size_t space = reply.find(' ');
  const std::size_t bodyStart = reply.find("\r\n\r\n");
  if (space == std::string::npos || bodyStart == std::string::npos) return std::nullopt;
  return Response{std::stoi(reply.substr(space + 1, 3)), reply.substr(bodyStart + 4)};
}

// serve-web.sh SITE PORT from start to end of scope.
class ServedSite {
 public:
  ServedSite(const fs::path& site, std::uint16_t port) : port_(port) {
    const std::string script = std::string(KORVEN_SOURCE_DIR) + "/scripts/serve-web.sh";
    const std::string portText = std::to_string(port);
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen("/dev/null", "w", stdout);
      ::execl("/bin/bash", "bash", script.c_str(), site.c_str(), portText.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ServedSite() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  ServedSite(const ServedSite&) = delete;
  ServedSite& operator=(const ServedSite&) = delete;

  bool answers() const {
    const auto giveUp = std::chrono::steady_clock::now() + SERVER_START_PATIENCE;
    while (std::chrono::steady_clock::now() < giveUp) {
      if (get(port_, "/")) return true;
      std::this_thread::sleep_for(RETRY_PAUSE);
    }
    return false;
  }

 private:
  std::uint16_t port_;
  pid_t pid_ = -1;
};

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A site with a page, a file in a folder, a link that stays inside, and
// what must not come out: links to a file and a folder outside, a folder
// without a page of its own, a FIFO (whose open would block the server).
TEST(ServeWeb, ServesOnlyTheRegularFilesInsideTheSite) {
  korven::testing::TempDirectory directory;
  fs::create_directories("site/data");
  fs::create_directories("outside");
  writeFile("site/index.html", "the page");
  writeFile("site/data/book.bin", "the book");
  writeFile("outside/secret.txt", "a secret");
  fs::create_symlink("data/book.bin", "site/inside-link.bin");
  fs::create_symlink("../outside/secret.txt", "site/secret.txt");
  fs::create_directory_symlink("../outside", "site/outside");
  ASSERT_EQ(::mkfifo("site/fifo", 0600), 0);

  const std::uint16_t port = freePort();
  const ServedSite server(directory.path() / "site", port);
  ASSERT_TRUE(server.answers());
  struct Case {
    const char* path;
    int status;
    const char* body;  // when served
  };
  const Case cases[] = {
      {"/", 200, "the page"},
      {"/index.html", 200, "the page"},
      {"/data/book.bin", 200, "the book"},
      {"/inside-link.bin", 200, "the book"},
      {"/secret.txt", 404, nullptr},
      {"/outside/secret.txt", 404, nullptr},
      {"/outside/", 404, nullptr},
      {"/data/", 404, nullptr},
      {"/data", 404, nullptr},
      {"/fifo", 404, nullptr},
      {"/../outside/secret.txt", 404, nullptr},
      {"/missing.html", 404, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<Response> response = get(port, c.path);
    if (!response) {
      ADD_FAILURE() << c.path << " got no reply";
      continue;
    }
    EXPECT_EQ(response->status, c.status) << c.path;
    if (c.body != nullptr) {
      EXPECT_EQ(response->body, c.body) << c.path;
    }
    EXPECT_EQ(response->body.find("a secret"), std::string::npos) << c.path;
    EXPECT_EQ(response->body.find("book.bin"), std::string::npos) << c.path << " lists a folder";
  }
}

}  // namespace
