// The screen's 25 rows as text in the page, laid over the canvas row for
// row and column for column in transparent letters: a screen reader reads
// the book, and the browser's own find and text selection work on the words
// where they are shown. The host hands the rows over whenever their text
// changes (hosts/web/WebMirror.h); once the reader waits for a key, what
// changed is announced politely: a new page whole, a box that opened with
// its choice, a choice moved alone.

const ROWS = 25;
const COLUMNS = 80;
// The rows are laid out in this size and then scaled onto the canvas.
const LAYOUT_FONT_PX = 16;
// The frames of boxes and the picture's blocks say nothing read aloud.
const BOX_DRAWING = /[\u2500-\u259f]/g;

function readable(row) {
  return row.replace(BOX_DRAWING, " ");
}

export class TextMirror {
  constructor(stage) {
    this.element = document.createElement("div");
    this.element.id = "mirror";
    this.element.style.fontSize = `${LAYOUT_FONT_PX}px`;
    this.element.style.lineHeight = `${LAYOUT_FONT_PX}px`;
    this.rows = Array.from({ length: ROWS }, () => {
      const row = document.createElement("div");
      row.style.height = `${LAYOUT_FONT_PX}px`;
      this.element.append(row);
      return row;
    });
    stage.append(this.element);
    this.announcer = document.createElement("div");
    this.announcer.id = "announcer";
    this.announcer.setAttribute("aria-live", "polite");
    this.announcer.setAttribute("role", "status");
    document.body.append(this.announcer);
    this.layoutWidth = TextMirror.measureLayoutWidth();
    this.lines = [];
    this.selected = "";
    this.announcedLines = [];
    this.announcedSelected = "";
  }

  // Measured on a canvas of its own rather than on the rows: a layout forced
  // while the page starts would hold back the reader's first frame.
  static measureLayoutWidth() {
    const context = document.createElement("canvas").getContext("2d");
    context.font = `${LAYOUT_FONT_PX}px monospace`;
    return context.measureText("M".repeat(COLUMNS)).width || COLUMNS * LAYOUT_FONT_PX;
  }

  // The rows' text (each ended by a line feed; empty while no text shows)
  // and the run shown selected.
  show(text, selected) {
    this.lines = text === "" ? [] : text.split("\n").slice(0, ROWS).map(readable);
    this.selected = selected;
    for (const [index, row] of this.rows.entries()) row.textContent = (this.lines[index] ?? "").trimEnd();
  }

  // Over a canvas shown `width` by `height` CSS pixels.
  fit(width, height) {
    const scaleX = width / this.layoutWidth;
    const scaleY = height / (ROWS * LAYOUT_FONT_PX);
    this.element.style.transform = `scale(${scaleX}, ${scaleY})`;
  }

  // The reader waits: what changed since the last announcement is told.
  announce() {
    const changed = this.lines.filter((line, index) => line !== this.announcedLines[index]);
    const parts = changed.map((line) => line.trim()).filter(Boolean);
    if (this.selected !== "" && (parts.length > 0 || this.selected !== this.announcedSelected)) {
      parts.push(`Selected: ${this.selected}`);
    }
    this.announcedLines = this.lines;
    this.announcedSelected = this.selected;
    if (parts.length > 0) this.announcer.textContent = parts.join("\n");
  }

  // The mirror's text under a point of the screen, for a selection made
  // with the mouse on the canvas.
  caretAt(x, y) {
    this.element.style.pointerEvents = "auto";
    const range = document.caretRangeFromPoint?.(x, y) ?? null;
    this.element.style.pointerEvents = "";
    return range && this.element.contains(range.startContainer) ? range : null;
  }

  hasSelection() {
    const selection = window.getSelection();
    return !!selection && !selection.isCollapsed && this.element.contains(selection.anchorNode);
  }
}
