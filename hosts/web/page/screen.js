// The machine's frame on the canvas: the canvas holds the frame at its own
// size (720x400 text, 640x480 picture) and the page shows it scaled in the
// display's own pixels, centred on black. Where a whole number of device
// pixels for each dot fits, the largest such scale is taken and every dot is
// sharp; on a touch screen the frame fills what room there is (a phone held
// upright: its width; turned: the screen), the dots still unsmoothed. Where
// not even one device pixel a dot fits, the frame is scaled down smoothly,
// so the letters stay readable rather than lose rows of their dots. A phone
// held upright is told that turning it gives a larger screen.

// A finger is the main pointer (a phone, a tablet), not a laptop's screen
// that also takes touches.
export function isTouchScreen() {
  return window.matchMedia("(pointer: coarse)").matches;
}

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    // Told the frame's new size on the page, in CSS pixels.
    this.onFit = () => {};
    this.context = canvas.getContext("2d", { alpha: false });
    this.context.imageSmoothingEnabled = false;
    this.width = 0;
    this.height = 0;
    this.framesDrawn = 0;
    this.stage = document.createElement("div");
    this.stage.id = "stage";
    canvas.replaceWith(this.stage);
    this.stage.append(canvas);
    this.turnNote = Object.assign(document.createElement("p"), {
      id: "turn",
      hidden: true,
      textContent: "Turn the phone on its side for a larger screen.",
    });
    this.stage.after(this.turnNote);
    window.addEventListener("resize", () => this.fit());
  }

  // `bytes`: red, green, blue and opacity of each pixel, row by row, as the
  // canvas keeps them (a view of the program's memory, not copied).
  draw(bytes, width, height) {
    if (this.width !== width || this.height !== height) {
      this.width = width;
      this.height = height;
      this.canvas.width = width;
      this.canvas.height = height;
      this.fit();
    }
    this.context.putImageData(new ImageData(bytes, width, height), 0, 0);
    this.framesDrawn++;
  }

  // Device pixels for each dot of the frame in a room of CSS pixels.
  static devicePixelsPerDot(frameWidth, frameHeight, roomWidth, roomHeight) {
    const ratio = window.devicePixelRatio || 1;
    return Math.min((roomWidth * ratio) / frameWidth, (roomHeight * ratio) / frameHeight);
  }

  fit() {
    const { width, height } = this.canvas;
    const touch = isTouchScreen();
    const upright = window.innerHeight > window.innerWidth;
    const turnedLarger =
      Screen.devicePixelsPerDot(width, height, window.innerHeight, window.innerWidth) >
      Screen.devicePixelsPerDot(width, height, window.innerWidth, window.innerHeight);
    this.turnNote.hidden = !(touch && upright && turnedLarger);
    const room = Screen.devicePixelsPerDot(width, height, window.innerWidth, window.innerHeight);
    const scale = room >= 1 && !touch ? Math.floor(room) : room;
    const ratio = window.devicePixelRatio || 1;
    const shownWidth = (width * scale) / ratio;
    const shownHeight = (height * scale) / ratio;
    this.canvas.classList.toggle("smooth", scale < 1);
    this.canvas.style.width = `${shownWidth}px`;
    this.canvas.style.height = `${shownHeight}px`;
    this.onFit(shownWidth, shownHeight);
  }
}
