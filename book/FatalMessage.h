// The message that ends the program when a book file cannot be opened or
// read, printed through DOS where the cursor stands. The program then ends
// with a failure status, not as a normal end: whoever started it learns
// that no book was shown.
#pragma once

#include <string_view>

#include "ui/platform/Platform.h"

namespace korven::book {

inline constexpr std::string_view FATAL_MESSAGE_SUFFIX = " - strike any key . . .";
inline constexpr std::string_view CANNOT_OPEN_BOOK_FILE = "Cannot open KORVEN.DCO";
inline constexpr std::string_view CANNOT_OPEN_TOKEN_FILE = "Cannot open KORVEN.TCO";
inline constexpr std::string_view ERROR_READING_BOOK_FILE = "Error reading KORVEN.DCO";
inline constexpr std::string_view ERROR_READING_TOKEN_FILE = "Error reading KORVEN.TCO";
inline constexpr std::string_view CANNOT_OPEN_FIXED_DATA_FILE = "Cannot open KORVEN.FCO";
inline constexpr std::string_view ERROR_READING_FIXED_DATA_FILE = "Error reading KORVEN.FCO";
inline constexpr int EXIT_BOOK_UNREADABLE = 1;

// Prints the message and the suffix as one line, beeps and waits for a key.
void showFatalMessage(platform::Platform& platform, std::string_view message);

// showFatalMessage, then the end of the program with EXIT_BOOK_UNREADABLE
// (recorded in the platform: the caller returns). The message is reported
// to the host first, so that it is known however the key wait ends.
void endWithFatalMessage(platform::Platform& platform, std::string_view message);

}  // namespace korven::book
