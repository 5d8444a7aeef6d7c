// Suspending the reader's WebAssembly while it waits (binaryen's Asyncify):
// an import that must wait starts an unwind and hands back a promise; the
// call stack is saved into the module's buffer and the entry returns. Once
// the promise settles, the rewind calls the entry again, the stack comes
// back, the import is re-entered and returns the promise's value.

const STATE_NORMAL = 0;
const STATE_UNWINDING = 1;
const STATE_REWINDING = 2;
const DATA_END_OFFSET = 4;

export class Suspender {
  // `dataAddress`: the buffer's record (where the saved stack goes on, and
  // where it ends), as the module laid it out.
  constructor(exports, memory, dataAddress) {
    this.exports = exports;
    this.memory = memory;
    this.dataAddress = dataAddress;
    const view = new DataView(memory.buffer);
    this.stackStart = view.getUint32(dataAddress, true);
    this.stackEnd = view.getUint32(dataAddress + DATA_END_OFFSET, true);
    this.pending = null;
    this.value = undefined;
  }

  // An import that waits: `begin(...args)` gives the promise of its result.
  suspending(begin) {
    return (...args) => {
      if (this.exports.asyncify_get_state() === STATE_REWINDING) {
        this.exports.asyncify_stop_rewind();
        return this.value;
      }
      this.pending = begin(...args);
      const view = new DataView(this.memory.buffer);
      view.setUint32(this.dataAddress, this.stackStart, true);
      view.setUint32(this.dataAddress + DATA_END_OFFSET, this.stackEnd, true);
      this.exports.asyncify_start_unwind(this.dataAddress);
      return undefined;
    };
  }

  // Runs `entry` to its true return, through every suspension.
  async run(entry, ...args) {
    let result = entry(...args);
    while (this.exports.asyncify_get_state() === STATE_UNWINDING) {
      this.exports.asyncify_stop_unwind();
      this.value = await this.pending;
      this.pending = null;
      this.exports.asyncify_start_rewind(this.dataAddress);
      result = entry(...args);
    }
    if (this.exports.asyncify_get_state() !== STATE_NORMAL) throw new Error("korven: the program stopped mid-suspension");
    return result;
  }
}
