// Draws the book's title picture: an engraving-like still life of a flask, a
// ballot box, a candle, a pinch of salt and a closed book on a table, in 16 grey levels, and writes it
// as a binary PGM. The build compiles the book with it.
//
//     korven-draw-picture OUTPUT.pgm
//
// The engraving look comes from horizontal hatching: every surface is a
// tone laid down in level lines, which also keeps the picture's run-length
// code short.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 340;
constexpr int LEVELS = 16;
constexpr int PGM_STEP = 17;  // level 15 is sample value 255

constexpr int BLACK = 0;
constexpr int PAPER = 14;

struct Point {
  double x;
  double y;
};

class Canvas {
 public:
  Canvas() : levels_(static_cast<std::size_t>(WIDTH) * HEIGHT, PAPER) {}

  void set(int x, int y, int level) {
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    levels_[static_cast<std::size_t>(y) * WIDTH + x] = static_cast<std::uint8_t>(std::clamp(level, 0, LEVELS - 1));
  }
  int at(int x, int y) const { return levels_[static_cast<std::size_t>(y) * WIDTH + x]; }

  // Fills every pixel for which inside(x, y) holds with shade(x, y).
  template <typename Inside, typename Shade>
  void fill(Inside inside, Shade shade) {
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        if (inside(x + 0.5, y + 0.5)) set(x, y, shade(x, y));
      }
    }
  }

  bool writePgm(const char* path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << WIDTH << ' ' << HEIGHT << "\n255\n";
    for (std::uint8_t level : levels_) out.put(static_cast<char>(level * PGM_STEP));
    return static_cast<bool>(out);
  }

 private:
  std::vector<std::uint8_t> levels_;
};

// A convex quadrilateral, corners in order (either direction).
bool insideQuad(const std::array<Point, 4>& q, double x, double y) {
  int sign = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const Point& a = q[i];
    const Point& b = q[(i + 1) % q.size()];
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

bool insideRect(double left, double top, double right, double bottom, double x, double y) {
  return x >= left && x < right && y >= top && y < bottom;
}

// Horizontal hatching: every period-th row drops the tone by depth levels.
int hatched(int tone, int y, int period, int depth) { return y % period == 0 ? tone - depth : tone; }

// Spectral fall-off of a rounded surface lit from the upper left: 1 at the
// lit side, 0 at the far side.
double roundLight(double dx, double dy, double radius) {
  const double nx = dx / radius;
  const double ny = dy / radius;
  const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  const double light = (-0.55 * nx - 0.45 * ny + 0.7 * nz);
  return std::clamp(light, 0.0, 1.0);
}

void drawPlate(Canvas& canvas) {
  // Paper, darkening a little towards the table, in fine level lines.
  canvas.fill([](double, double) { return true; }, [](int, int y) { return hatched(PAPER - y / 120, y, 3, 1); });
  // The plate mark: a heavy outer rule and a thin inner one.
  canvas.fill(
      [](double x, double y) {
        return !insideRect(8, 8, WIDTH - 8, HEIGHT - 8, x, y) && insideRect(5, 5, WIDTH - 5, HEIGHT - 5, x, y);
      },
      [](int, int) { return BLACK; });
  canvas.fill(
      [](double x, double y) {
        return !insideRect(13, 13, WIDTH - 13, HEIGHT - 13, x, y) && insideRect(12, 12, WIDTH - 12, HEIGHT - 12, x, y);
      },
      [](int, int) { return 3; });
}

constexpr double TABLE_TOP = 226;
constexpr double TABLE_FRONT = 300;
constexpr double TABLE_FOOT = 318;

void drawTable(Canvas& canvas) {
  canvas.fill([](double x, double y) { return insideRect(14, TABLE_TOP, WIDTH - 14, TABLE_FRONT, x, y); },
              [](int, int y) { return hatched(10 - static_cast<int>((y - TABLE_TOP) / 25), y, 3, 2); });
  canvas.fill([](double x, double y) { return insideRect(14, TABLE_FRONT, WIDTH - 14, TABLE_FOOT, x, y); },
              [](int, int y) { return y == TABLE_FRONT ? 12 : hatched(5, y, 2, 2); });
  // Below the table the room falls into shadow.
  canvas.fill([](double x, double y) { return insideRect(14, TABLE_FOOT, WIDTH - 14, HEIGHT - 14, x, y); },
              [](int, int y) { return hatched(7, y, 2, 3); });
}

bool insideEllipse(Point centre, double rx, double ry, double x, double y) {
  const double dx = (x - centre.x) / rx;
  const double dy = (y - centre.y) / ry;
  return dx * dx + dy * dy < 1;
}

// Shadows fall to the right, away from the light.
void drawShadows(Canvas& canvas) {
  canvas.fill(
      [](double x, double y) {
        return insideEllipse({158, 236}, 44, 6, x, y);
      },
      [](int, int y) { return hatched(6, y, 2, 2); });
  const std::array<Point, 4> bookShadow = {Point{150, 292}, Point{174, 266}, Point{184, 266}, Point{162, 292}};
  canvas.fill([&bookShadow](double x, double y) { return insideQuad(bookShadow, x, y); },
              [](int, int y) { return hatched(6, y, 2, 2); });
}

// A few crystals of salt spilt on the table, each a little lit cube.
void drawSaltCrystals(Canvas& canvas) {
  constexpr std::array<Point, 5> CRYSTALS = {Point{176, 252}, Point{184, 257}, Point{170, 260}, Point{190, 250},
                                             Point{180, 263}};
  for (const Point& c : CRYSTALS) {
    canvas.fill([c](double x, double y) { return insideRect(c.x, c.y, c.x + 4, c.y + 4, x, y); },
                [](int, int) { return 3; });
    canvas.fill([c](double x, double y) { return insideRect(c.x, c.y, c.x + 3, c.y + 2, x, y); },
                [](int, int) { return 15; });
  }
}

constexpr Point FLASK_BULB = {126, 186};
constexpr double FLASK_RADIUS = 50;
constexpr double NECK_LEFT = 114;
constexpr double NECK_RIGHT = 138;
constexpr double NECK_TOP = 70;
constexpr double LIQUID_LEVEL = 196;

bool insideFlask(double x, double y) {
  const double dx = x - FLASK_BULB.x;
  const double dy = y - FLASK_BULB.y;
  const bool bulb = dx * dx + dy * dy < FLASK_RADIUS * FLASK_RADIUS;
  const bool neck = insideRect(NECK_LEFT, NECK_TOP, NECK_RIGHT, FLASK_BULB.y, x, y);
  const bool lip = insideRect(NECK_LEFT - 4, NECK_TOP - 6, NECK_RIGHT + 4, NECK_TOP, x, y);
  return bulb || neck || lip;
}

int flaskShade(const Canvas& canvas, int x, int y) {
  const double dx = x + 0.5 - FLASK_BULB.x;
  const double dy = y + 0.5 - FLASK_BULB.y;
  const double r = std::sqrt(dx * dx + dy * dy);
  const bool inBulb = r < FLASK_RADIUS;
  const bool inNeck = !inBulb && y >= NECK_TOP;
  // The glass outline: a dark stroke at the rim of bulb, neck and lip.
  if (inBulb && r > FLASK_RADIUS - 2.5) return 2;
  if (inNeck && (x < NECK_LEFT + 2 || x >= NECK_RIGHT - 2)) return 2;
  if (!inBulb && !inNeck) return (y < NECK_TOP - 4) ? 3 : 5;
  const double light = inBulb ? roundLight(dx, dy, FLASK_RADIUS) : 0.6;
  // The highlight: a bright crescent on the lit shoulder of the bulb.
  const double hx = dx + 24;
  const double hy = dy + 22;
  const double bx = hx - 5;
  const double by = hy - 4;
  if (inBulb && hx * hx + hy * hy < 170 && bx * bx + by * by > 150) return 15;
  if (inNeck && x >= NECK_LEFT + 4 && x < NECK_LEFT + 7) return 15;
  if (inBulb && y >= LIQUID_LEVEL) {
    // The liquid: the meniscus line, then a dark tincture shaded round.
    if (y < LIQUID_LEVEL + 2) return 12;
    return hatched(3 + static_cast<int>(light * 6), y, 3, 1);
  }
  // Empty glass shows the paper behind it, a little dimmed and shaded.
  return canvas.at(x, y) - 2 - static_cast<int>((1.0 - light) * 3);
}

void drawFlask(Canvas& canvas) {
  Canvas before = canvas;
  canvas.fill(insideFlask, [&before](int x, int y) { return flaskShade(before, x, y); });
  // The cork ring on which the round flask stands.
  canvas.fill(
      [](double x, double y) {
        return insideEllipse({FLASK_BULB.x, FLASK_BULB.y + FLASK_RADIUS - 2}, 24, 5, x, y) &&
               y > FLASK_BULB.y + FLASK_RADIUS - 4;
      },
      [](int x, int y) { return hatched(x < FLASK_BULB.x ? 8 : 6, y, 2, 2); });
  // A cork stopper in the neck.
  canvas.fill(
      [](double x, double y) { return insideRect(NECK_LEFT + 1, NECK_TOP - 20, NECK_RIGHT - 1, NECK_TOP - 5, x, y); },
      [](int x, int y) { return hatched(x < NECK_LEFT + 8 ? 9 : 7, y, 2, 2); });
}

// A lit candle in a brass stick at the back of the table.
constexpr Point FLAME = {46, 112};
constexpr double CANDLE_LEFT = 40;
constexpr double CANDLE_RIGHT = 52;
constexpr double CANDLE_TOP = 128;
constexpr double PAN_Y = 198;
constexpr double STICK_FOOT = 236;

void drawCandle(Canvas& canvas) {
  // Rays about the flame, as an engraver shows light.
  constexpr int RAYS = 12;
  constexpr double RAY_INNER = 14;
  constexpr double RAY_OUTER = 22;
  for (int ray = 0; ray < RAYS; ++ray) {
    const double angle = 2 * 3.14159265358979 * ray / RAYS;
    for (double r = RAY_INNER; r < RAY_OUTER; r += 0.5) {
      canvas.set(static_cast<int>(FLAME.x + r * std::cos(angle)), static_cast<int>(FLAME.y + 1.3 * r * std::sin(angle)),
                 6);
    }
  }
  // Foot, stem and drip pan of the stick.
  canvas.fill(
      [](double x, double y) {
        return insideEllipse({46, STICK_FOOT}, 15, 5, x, y);
      },
      [](int x, int y) { return hatched(x < 42 ? 9 : 5, y, 2, 2); });
  canvas.fill([](double x, double y) { return insideRect(42, PAN_Y, 50, STICK_FOOT - 2, x, y); },
              [](int x, int) { return x < 44 ? 11 : (x < 47 ? 7 : 4); });
  canvas.fill(
      [](double x, double y) {
        return insideEllipse({46, PAN_Y}, 13, 3, x, y);
      },
      [](int x, int) { return x < 40 ? 10 : 6; });
  // The candle: lit from its own flame and the window, shaded to the right.
  canvas.fill([](double x, double y) { return insideRect(CANDLE_LEFT, CANDLE_TOP, CANDLE_RIGHT, PAN_Y - 2, x, y); },
              [](int x, int y) {
                if (y < CANDLE_TOP + 2) return 15;
                if (x < CANDLE_LEFT + 3) return 15;
                return hatched(x < CANDLE_RIGHT - 4 ? 13 : 10, y, 4, 1);
              });
  // A drop of wax run down the side.
  canvas.fill(
      [](double x, double y) {
        return insideRect(CANDLE_RIGHT - 3, CANDLE_TOP + 2, CANDLE_RIGHT - 1, CANDLE_TOP + 14, x, y);
      },
      [](int, int) { return 14; });
  // Wick and flame: a dark wick, a blue-grey root and a white tongue.
  canvas.fill([](double x, double y) { return insideRect(45, CANDLE_TOP - 6, 47, CANDLE_TOP, x, y); },
              [](int, int) { return 1; });
  canvas.fill([](double x, double y) { return insideEllipse(FLAME, 4.5, 10, x, y); },
              [](int, int y) { return y > FLAME.y + 5 ? 8 : 15; });
}

// The ballot box, seen from the front and a little from above and the right.
constexpr double BOX_LEFT = 188;
constexpr double BOX_RIGHT = 282;
constexpr double BOX_TOP = 196;
constexpr double BOX_BOTTOM = 286;
constexpr double BOX_DEPTH_X = 20;
constexpr double BOX_DEPTH_Y = -20;

// A tiny capital alphabet for the label, 5 x 7 dots.
struct Letter {
  char name;
  std::array<std::string_view, 7> rows;
};
constexpr std::array LABEL_LETTERS = {
    Letter{'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    Letter{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Letter{'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    Letter{'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    Letter{'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    Letter{'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    Letter{'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    Letter{'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    Letter{'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    Letter{'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    Letter{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    Letter{'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Letter{'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    Letter{'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    Letter{'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    Letter{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

constexpr int LETTER_ADVANCE = 6;

// Letters at the given scale; a blank or an unknown letter leaves a space.
void drawLabel(Canvas& canvas, std::string_view text, int left, int top, int scale, int level) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (const Letter& letter : LABEL_LETTERS) {
      if (letter.name != text[i]) continue;
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
          if (letter.rows[row][column] != '#') continue;
          for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
              canvas.set(left + (static_cast<int>(i) * LETTER_ADVANCE + column) * scale + dx, top + row * scale + dy,
                         level);
            }
          }
        }
      }
    }
  }
}

int labelWidth(std::string_view text, int scale) {
  return (static_cast<int>(text.size()) * LETTER_ADVANCE - 1) * scale;
}

// The plate's title, engraved above the still life.
void drawTitle(Canvas& canvas) {
  constexpr std::string_view TITLE = "CIVICS AND CHEMISTRY";
  constexpr int SCALE = 2;
  constexpr int TOP = 24;
  canvas.fill([](double x, double y) { return insideRect(40, TOP - 6, WIDTH - 40, TOP + 20, x, y); },
              [](int, int) { return PAPER + 1; });
  drawLabel(canvas, TITLE, (WIDTH - labelWidth(TITLE, SCALE)) / 2, TOP, SCALE, 1);
  canvas.fill([](double x, double y) { return insideRect(60, TOP + 24, WIDTH - 60, TOP + 25, x, y); },
              [](int, int) { return 3; });
}

void drawBallotBox(Canvas& canvas) {
  // Front: wood in level lines, a lighter moulding at top and foot.
  canvas.fill([](double x, double y) { return insideRect(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, x, y); },
              [](int, int y) {
                if (y < BOX_TOP + 5 || y >= BOX_BOTTOM - 6) return hatched(9, y, 2, 1);
                return hatched(7, y, 3, 2);
              });
  // Top, lit from above.
  const std::array<Point, 4> top = {Point{BOX_LEFT, BOX_TOP}, Point{BOX_RIGHT, BOX_TOP},
                                    Point{BOX_RIGHT + BOX_DEPTH_X, BOX_TOP + BOX_DEPTH_Y},
                                    Point{BOX_LEFT + BOX_DEPTH_X, BOX_TOP + BOX_DEPTH_Y}};
  canvas.fill([&top](double x, double y) { return insideQuad(top, x, y); },
              [](int, int y) { return hatched(11, y, 3, 1); });
  // Right side, turned from the light: cross-hatched, as an engraver
  // deepens a shadow.
  const std::array<Point, 4> side = {Point{BOX_RIGHT, BOX_TOP}, Point{BOX_RIGHT + BOX_DEPTH_X, BOX_TOP + BOX_DEPTH_Y},
                                     Point{BOX_RIGHT + BOX_DEPTH_X, BOX_BOTTOM + BOX_DEPTH_Y},
                                     Point{BOX_RIGHT, BOX_BOTTOM}};
  canvas.fill([&side](double x, double y) { return insideQuad(side, x, y); },
              [](int x, int y) { return (x + y) % 4 == 0 ? 2 : hatched(5, y, 2, 1); });
  // The slot in the lid.
  const std::array<Point, 4> slot = {Point{218, 187}, Point{254, 187}, Point{257, 184}, Point{221, 184}};
  canvas.fill([&slot](double x, double y) { return insideQuad(slot, x, y); }, [](int, int) { return 1; });
  // Edges: dark strokes where the faces meet.
  canvas.fill([](double x, double y) { return insideRect(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_TOP + 1, x, y); },
              [](int, int) { return 2; });
  canvas.fill([](double x, double y) { return insideRect(BOX_LEFT, BOX_TOP, BOX_LEFT + 1, BOX_BOTTOM, x, y); },
              [](int, int) { return 2; });
  canvas.fill([](double x, double y) { return insideRect(BOX_RIGHT - 1, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, x, y); },
              [](int, int) { return 1; });
  // The lock plate with its keyhole, and the label beneath it.
  canvas.fill([](double x, double y) { return insideRect(226, 208, 246, 224, x, y); },
              [](int, int y) { return hatched(13, y, 4, 1); });
  canvas.fill([](double x, double y) { return insideRect(235, 213, 237, 220, x, y); }, [](int, int) { return BLACK; });
  canvas.fill([](double x, double y) { return insideRect(211, 240, 261, 256, x, y); }, [](int, int) { return 12; });
  drawLabel(canvas, "BALLOT", 219, 245, 1, 2);
}

// A closed book lying on the table in front, its fore-edge towards us.
void drawBook(Canvas& canvas) {
  const std::array<Point, 4> cover = {Point{26, 268}, Point{150, 268}, Point{174, 242}, Point{50, 242}};
  canvas.fill([&cover](double x, double y) { return insideQuad(cover, x, y); },
              [](int, int y) { return hatched(4, y, 3, 1); });
  // Blind tooling: a lighter frame inset on the cover.
  const std::array<Point, 4> tooling = {Point{38, 265}, Point{144, 265}, Point{163, 245}, Point{57, 245}};
  const std::array<Point, 4> toolingInner = {Point{41, 264}, Point{142, 264}, Point{160, 246}, Point{59, 246}};
  canvas.fill([&](double x, double y) { return insideQuad(tooling, x, y) && !insideQuad(toolingInner, x, y); },
              [](int, int) { return 8; });
  // Fore-edge: the leaves, with the boards above and below.
  canvas.fill([](double x, double y) { return insideRect(26, 268, 150, 292, x, y); },
              [](int, int y) {
                if (y < 271 || y >= 289) return 3;
                return y % 2 == 0 ? 11 : 13;
              });
  // Head of the book, in the shade.
  const std::array<Point, 4> head = {Point{150, 268}, Point{174, 242}, Point{174, 266}, Point{150, 292}};
  canvas.fill([&head](double x, double y) { return insideQuad(head, x, y); },
              [](int, int y) { return hatched(9, y, 2, 2); });
  // A ribbon marker hanging from the leaves.
  canvas.fill([](double x, double y) { return insideRect(96, 290, 100, 306, x, y); }, [](int, int) { return 2; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.pgm\n", argv[0]);
    return 2;
  }
  Canvas canvas;
  drawPlate(canvas);
  drawTable(canvas);
  drawTitle(canvas);
  drawShadows(canvas);
  drawCandle(canvas);
  drawFlask(canvas);
  drawSaltCrystals(canvas);
  drawBallotBox(canvas);
  drawBook(canvas);
  if (!canvas.writePgm(argv[1])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
