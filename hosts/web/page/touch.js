// Paging by touch anywhere on the page but the key bar (held upright, most
// of a phone's glass is below the screen): a tap right of the screen's
// middle or a swipe to the left turns to the next page (PAGE DOWN), a tap
// left of it or a swipe to the right to the previous one (PAGE UP). A long
// press opens the key bar. The touches are kept from the browser, so no
// mouse click follows them and the page neither scrolls nor zooms under the
// reader.

// CSS pixels: less travel is a tap, more along the row a swipe.
const TAP_SLOP_PX = 12;
const SWIPE_MIN_PX = 40;
const LONG_PRESS_MS = 500;
// The key bar's own buttons and text field take their touches as usual.
const OWN_TOUCHES = "#keybar, #keys";

export class TouchPaging {
  // `surface`: what takes the touches; `screen`: whose middle divides a
  // tap; `input`: the page's Input; `onLongPress` opens the key bar.
  constructor(surface, screen, input, onLongPress) {
    this.start = null;
    this.longPress = null;
    const paging = (handler) => (event) => {
      if (event.target instanceof Element && event.target.closest(OWN_TOUCHES)) return;
      handler(event);
    };
    surface.addEventListener(
      "touchstart",
      paging((event) => {
        event.preventDefault();
        if (event.touches.length !== 1) return this.cancel();
        const touch = event.touches[0];
        this.start = { x: touch.clientX, y: touch.clientY };
        this.longPress = setTimeout(() => {
          this.cancel();
          onLongPress();
        }, LONG_PRESS_MS);
      }),
      { passive: false },
    );
    surface.addEventListener(
      "touchmove",
      paging((event) => {
        event.preventDefault();
        const touch = event.touches[0];
        if (this.start && touch && this.travel(touch) > TAP_SLOP_PX) this.stopLongPress();
      }),
      { passive: false },
    );
    surface.addEventListener(
      "touchend",
      paging((event) => {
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
      }),
    );
    surface.addEventListener("touchcancel", () => this.cancel());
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
