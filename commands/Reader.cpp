/*
 * Wires the reader's parts together and hands out the views the commands work through. The views
 * are made anew on each call and hold references into the Reader, so it must outlive them.
 */
#include "commands/Reader.h"

namespace korven::commands {

// Members are built in the order Reader.h declares them, whatever the order here, so book must
// stay declared before decoder, and both before formatter.
Reader::Reader(platform::Platform& platform)
    : platform(platform),
      decoder(book),
      formatter(book, decoder, platform.textMemory()),
      input(platform, inputState, settings.scrollSpeed),
      help(platform, input, formatter),
      scroll(platform, input, inputState, settings.scrollSpeed, formatter) {}

ui::DialogContext Reader::dialogs() {
  return ui::dialogContextOn(platform, input, dialog, formatter.state().drawingPage);
}

PageView Reader::page() { return PageView{formatter, positions, book}; }

BookmarkView Reader::bookmarkView() { return BookmarkView{page(), dialogs(), bookmarks, editor, pointer}; }

FindView Reader::findView() { return FindView{page(), dialogs(), editor, decoder, search, pendingCommand}; }

ConfigurationView Reader::configuration() {
  return ConfigurationView{dialogs(), configFile, settings, bookmarks, inputState.speedMarker, formatter.state()};
}

CopyView Reader::copyView() { return CopyView{page(), dialogs(), copy, pointer, monochromeFlag}; }

}  // namespace korven::commands
