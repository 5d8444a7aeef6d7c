// The machine's frame on the canvas: the canvas holds the frame at its own
// size (720x400 text, 640x480 picture) and the page shows it at the largest
// whole scale that fits the window, pixels kept square and sharp, centred
// on black. Below the frame's size the window gets a smaller, still
// unsmoothed picture rather than a cut one.

const BYTES_PER_PIXEL = 4;
const OPAQUE = 255;
const RED_SHIFT = 16;
const GREEN_SHIFT = 8;
const CHANNEL_MASK = 0xff;

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d", { alpha: false });
    this.context.imageSmoothingEnabled = false;
    this.image = null;
    this.framesDrawn = 0;
    window.addEventListener("resize", () => this.fit());
  }

  // `pixels`: 0x00RRGGBB, row by row.
  draw(pixels, width, height) {
    if (!this.image || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      this.fit();
    }
    const data = this.image.data;
    for (let i = 0, o = 0; i < pixels.length; i++, o += BYTES_PER_PIXEL) {
      const pixel = pixels[i];
      data[o] = (pixel >>> RED_SHIFT) & CHANNEL_MASK;
      data[o + 1] = (pixel >>> GREEN_SHIFT) & CHANNEL_MASK;
      data[o + 2] = pixel & CHANNEL_MASK;
      data[o + 3] = OPAQUE;
    }
    this.context.putImageData(this.image, 0, 0);
    this.framesDrawn++;
  }

  fit() {
    const { width, height } = this.canvas;
    const room = Math.min(window.innerWidth / width, window.innerHeight / height);
    const scale = room >= 1 ? Math.floor(room) : room;
    this.canvas.style.width = `${Math.round(width * scale)}px`;
    this.canvas.style.height = `${Math.round(height * scale)}px`;
  }
}
