// The soak's key scripts: a way to a random reading place of a book, and a
// random run of every command and dialog key, mouse items and waits.
#pragma once

#include <random>
#include <string>

namespace korven::hosts::soak {

// The keys that reach a reading page: past the title screen (and the
// picture, when the book has one), to a random chapter and page of it.
std::string placementKeys(std::mt19937& random, bool hasPicture);

// `count` random items; each is a key, a mouse item or a wait.
std::string randomItems(std::mt19937& random, int count);

}  // namespace korven::hosts::soak
