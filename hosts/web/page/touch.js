// Paging by touch on the screen: a tap on its right half or a swipe to the
// left turns to the next page (PAGE DOWN), a tap on its left half or a swipe
// to the right to the previous one (PAGE UP). A long press opens the key
// bar. The touches are kept from the browser, so no mouse click follows
// them and the page neither scrolls nor zooms under the reader.

// CSS pixels: less travel is a tap, more along the row a swipe.
const TAP_SLOP_PX = 12;
const SWIPE_MIN_PX = 40;
const LONG_PRESS_MS = 500;

export class TouchPaging {
  // `input`: the page's Input; `onLongPress` opens the key bar.
  constructor(screen, input, onLongPress) {
    this.start = null;
    this.longPress = null;
    screen.addEventListener(
      "touchstart",
      (event) => {
        event.preventDefault();
        if (event.touches.length !== 1) return this.cancel();
        const touch = event.touches[0];
        this.start = { x: touch.clientX, y: touch.clientY };
        this.longPress = setTimeout(() => {
          this.cancel();
          onLongPress();
        }, LONG_PRESS_MS);
      },
      { passive: false },
    );
    screen.addEventListener(
      "touchmove",
      (event) => {
        event.preventDefault();
        const touch = event.touches[0];
        if (this.start && touch && this.travel(touch) > TAP_SLOP_PX) this.stopLongPress();
      },
      { passive: false },
    );
    screen.addEventListener("touchend", (event) => {
      event.preventDefault();
      const touch = event.changedTouches[0];
      if (!this.start || !touch) return;
      const dx = touch.clientX - this.start.x;
      const dy = touch.clientY - this.start.y;
      const box = screen.getBoundingClientRect();
      this.cancel();
      if (Math.hypot(dx, dy) <= TAP_SLOP_PX) {
        this.page(touch.clientX >= box.left + box.width / 2);
      } else if (Math.abs(dx) >= SWIPE_MIN_PX && Math.abs(dx) > Math.abs(dy)) {
        this.page(dx < 0);
      }
    });
    screen.addEventListener("touchcancel", () => this.cancel());
    this.input = input;
  }

  travel(touch) {
    return Math.hypot(touch.clientX - this.start.x, touch.clientY - this.start.y);
  }

  page(forward) {
    this.input.key(forward ? "PageDown" : "PageUp", "");
  }

  stopLongPress() {
    clearTimeout(this.longPress);
    this.longPress = null;
  }

  cancel() {
    this.stopLongPress();
    this.start = null;
  }
}
