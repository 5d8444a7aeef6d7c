// Where the formatter's copy lines go: the printer or the file the copy
// target box chose, opened at the first line and closed after the last.
#pragma once

#include "copy/CopyLine.h"
#include "copy/CopyState.h"
#include "format/CopyOutput.h"
#include "format/FormatterState.h"
#include "ui/Dialog.h"
#include "ui/DialogContext.h"
#include "ui/Input.h"

namespace korven::copy {

class CopyRunOutput final : public format::CopyOutput {
 public:
  // The boxes go to the formatter's drawing page; `characters` are what the
  // book's font shows.
  CopyRunOutput(platform::Platform& platform, ui::Input& input, ui::DialogState& dialog,
                const format::FormatterState& formatter, CopyState& copy, const CharacterTable& characters)
      : platform_(platform),
        input_(input),
        dialog_(dialog),
        formatter_(formatter),
        copy_(copy),
        charMap_(makeCopyCharMap(characters)) {}

  void clearCopyLine() override;
  bool writeCopyLine(std::uint8_t leftMargin, std::span<const ScreenCell> cells) override;
  void closeCopyOutput() override;

 private:
  // The boxes of a failure, on the page shown now.
  ui::DialogContext dialogs() const;

  platform::Platform& platform_;
  ui::Input& input_;
  ui::DialogState& dialog_;
  const format::FormatterState& formatter_;
  CopyState& copy_;
  CopyCharMap charMap_;
  CopyLineBuffer line_;
};

}  // namespace korven::copy
