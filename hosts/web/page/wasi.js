// The system calls of WASI (preview 1) the reader's WebAssembly makes, over
// the page's files (files.js): one folder, "/", opened as descriptor 3,
// with the book's files, KORVEN.CNF and what the reader writes. Standard
// output and error go to the console.

const ERRNO = {
  success: 0,
  access: 2,
  badf: 8,
  exist: 20,
  inval: 28,
  io: 29,
  isdir: 31,
  noent: 44,
  notdir: 54,
  notempty: 55,
  spipe: 70,
};

const FILETYPE = { characterDevice: 2, directory: 3, regularFile: 4 };
const OPEN = { create: 1, directory: 2, exclusive: 4, truncate: 8 };
const FDFLAG_APPEND = 1;
const RIGHT_FD_READ = 1n << 1n;
const RIGHT_FD_WRITE = 1n << 6n;
const WHENCE = { set: 0, current: 1, end: 2 };
const CLOCK_REALTIME = 0;
const NANOSECONDS_PER_MILLISECOND = 1_000_000;

const STDIN = 0;
const STDOUT = 1;
const STDERR = 2;
const ROOT_DESCRIPTOR = 3;
const ROOT_NAME = "/";

// Sizes and offsets of the records WASI lays out in memory.
const IOVEC_SIZE = 8;
const FDSTAT_SIZE = 24;
const FDSTAT_FLAGS = 2;
const FDSTAT_RIGHTS_BASE = 8;
const FDSTAT_RIGHTS_INHERITING = 16;
const FILESTAT_SIZE = 64;
const FILESTAT_FILETYPE = 16;
const FILESTAT_NLINK = 24;
const FILESTAT_SIZE_FIELD = 32;
const PRESTAT_NAME_LENGTH = 4;
const DIRENT_HEADER_SIZE = 24;
const DIRENT_INODE = 8;
const DIRENT_NAME_LENGTH = 16;
const DIRENT_TYPE = 20;

const ALL_RIGHTS = (1n << 64n) - 1n;

// The end of the program's run, thrown through the WebAssembly to the page.
export class ProgramExit extends Error {
  constructor(code) {
    super(`exit ${code}`);
    this.code = code;
  }
}

export class Wasi {
  constructor(files) {
    this.files = files;
    this.memory = null;
    this.open = new Map();
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
    this.consoleLines = { [STDOUT]: "", [STDERR]: "" };
  }

  attach(memory) {
    this.memory = memory;
  }

  view() {
    return new DataView(this.memory.buffer);
  }

  bytes(address, length) {
    return new Uint8Array(this.memory.buffer, address, length);
  }

  text(address, length) {
    return this.decoder.decode(this.bytes(address, length));
  }

  // A path below the root, as the files keep it: "KORVEN.CNF", "printer/LPT1".
  pathAt(descriptor, address, length) {
    if (descriptor !== ROOT_DESCRIPTOR) return null;
    const parts = [];
    for (const part of this.text(address, length).split("/")) {
      if (part === "" || part === ".") continue;
      if (part === "..") return null;
      parts.push(part);
    }
    return parts.join("/");
  }

  // Each iovec's buffer in turn.
  *buffers(iovs, count) {
    const view = this.view();
    for (let i = 0; i < count; i++) {
      const address = view.getUint32(iovs + i * IOVEC_SIZE, true);
      const length = view.getUint32(iovs + i * IOVEC_SIZE + 4, true);
      yield this.bytes(address, length);
    }
  }

  writeConsole(descriptor, bytes) {
    const text = this.consoleLines[descriptor] + this.decoder.decode(bytes);
    const lines = text.split("\n");
    this.consoleLines[descriptor] = lines.pop();
    for (const line of lines) (descriptor === STDERR ? console.error : console.log)(line);
  }

  writeFilestat(address, type, size) {
    const view = this.view();
    this.bytes(address, FILESTAT_SIZE).fill(0);
    view.setUint8(address + FILESTAT_FILETYPE, type);
    view.setBigUint64(address + FILESTAT_NLINK, 1n, true);
    view.setBigUint64(address + FILESTAT_SIZE_FIELD, BigInt(size), true);
  }

  imports() {
    const calls = {
      args_get: () => ERRNO.success,
      args_sizes_get: (countOut, sizeOut) => {
        this.view().setUint32(countOut, 0, true);
        this.view().setUint32(sizeOut, 0, true);
        return ERRNO.success;
      },
      environ_get: () => ERRNO.success,
      environ_sizes_get: (countOut, sizeOut) => {
        this.view().setUint32(countOut, 0, true);
        this.view().setUint32(sizeOut, 0, true);
        return ERRNO.success;
      },
      clock_time_get: (id, _precision, timeOut) => {
        const milliseconds = id === CLOCK_REALTIME ? Date.now() : performance.now();
        const nanoseconds = BigInt(Math.round(milliseconds * NANOSECONDS_PER_MILLISECOND));
        this.view().setBigUint64(timeOut, nanoseconds, true);
        return ERRNO.success;
      },
      proc_exit: (code) => {
        throw new ProgramExit(code);
      },
      fd_prestat_get: (descriptor, out) => {
        if (descriptor !== ROOT_DESCRIPTOR) return ERRNO.badf;
        this.view().setUint8(out, 0);
        this.view().setUint32(out + PRESTAT_NAME_LENGTH, ROOT_NAME.length, true);
        return ERRNO.success;
      },
      fd_prestat_dir_name: (descriptor, address, length) => {
        if (descriptor !== ROOT_DESCRIPTOR) return ERRNO.badf;
        this.bytes(address, length).set(this.encoder.encode(ROOT_NAME).subarray(0, length));
        return ERRNO.success;
      },
      fd_fdstat_get: (descriptor, out) => {
        const view = this.view();
        this.bytes(out, FDSTAT_SIZE).fill(0);
        let type = FILETYPE.regularFile;
        if (descriptor <= STDERR) type = FILETYPE.characterDevice;
        else if (descriptor === ROOT_DESCRIPTOR) type = FILETYPE.directory;
        else if (!this.open.has(descriptor)) return ERRNO.badf;
        view.setUint8(out, type);
        const handle = this.open.get(descriptor);
        view.setUint16(out + FDSTAT_FLAGS, handle && handle.append ? FDFLAG_APPEND : 0, true);
        view.setBigUint64(out + FDSTAT_RIGHTS_BASE, ALL_RIGHTS, true);
        view.setBigUint64(out + FDSTAT_RIGHTS_INHERITING, ALL_RIGHTS, true);
        return ERRNO.success;
      },
      fd_fdstat_set_flags: (descriptor, flags) => {
        const handle = this.open.get(descriptor);
        if (!handle) return ERRNO.badf;
        handle.append = (flags & FDFLAG_APPEND) !== 0;
        return ERRNO.success;
      },
      fd_filestat_get: (descriptor, out) => {
        if (descriptor === ROOT_DESCRIPTOR) {
          this.writeFilestat(out, FILETYPE.directory, 0);
          return ERRNO.success;
        }
        if (descriptor <= STDERR) {
          this.writeFilestat(out, FILETYPE.characterDevice, 0);
          return ERRNO.success;
        }
        const handle = this.open.get(descriptor);
        if (!handle) return ERRNO.badf;
        if (handle.folder !== undefined) {
          this.writeFilestat(out, FILETYPE.directory, 0);
        } else {
          this.writeFilestat(out, FILETYPE.regularFile, handle.file.size);
        }
        return ERRNO.success;
      },
      path_filestat_get: (descriptor, _flags, address, length, out) => {
        const path = this.pathAt(descriptor, address, length);
        if (path === null) return ERRNO.badf;
        if (this.files.isFolder(path)) {
          this.writeFilestat(out, FILETYPE.directory, 0);
          return ERRNO.success;
        }
        const file = this.files.get(path);
        if (!file) return ERRNO.noent;
        this.writeFilestat(out, FILETYPE.regularFile, file.size);
        return ERRNO.success;
      },
      path_open: (descriptor, _dirflags, address, length, openFlags, rightsBase, _inheriting, fdFlags, out) => {
        const path = this.pathAt(descriptor, address, length);
        if (path === null) return ERRNO.badf;
        if (this.files.isFolder(path)) {
          if ((rightsBase & RIGHT_FD_WRITE) !== 0n) return ERRNO.isdir;
          return this.claim({ folder: path }, out);
        }
        if ((openFlags & OPEN.directory) !== 0) return ERRNO.notdir;
        let file = this.files.get(path);
        if (file && (openFlags & OPEN.create) !== 0 && (openFlags & OPEN.exclusive) !== 0) return ERRNO.exist;
        const writes = (rightsBase & RIGHT_FD_WRITE) !== 0n;
        if (!file) {
          if ((openFlags & OPEN.create) === 0) return ERRNO.noent;
          file = this.files.create(path);
          if (!file) return ERRNO.noent;
        } else if ((openFlags & OPEN.truncate) !== 0) {
          if (!this.files.writable(path)) return ERRNO.access;
          file.truncate();
        }
        if (writes && !this.files.writable(path)) return ERRNO.access;
        const reads = (rightsBase & RIGHT_FD_READ) !== 0n;
        return this.claim(
          { path, file, position: 0, reads, writes, written: false, append: (fdFlags & FDFLAG_APPEND) !== 0 },
          out,
        );
      },
      fd_read: (descriptor, iovs, count, readOut) => {
        const handle = this.open.get(descriptor);
        if (descriptor === STDIN) {
          this.view().setUint32(readOut, 0, true);
          return ERRNO.success;
        }
        if (!handle || handle.folder !== undefined || !handle.reads) return ERRNO.badf;
        let total = 0;
        for (const buffer of this.buffers(iovs, count)) {
          const taken = handle.file.read(handle.position, buffer);
          handle.position += taken;
          total += taken;
          if (taken < buffer.length) break;
        }
        this.view().setUint32(readOut, total, true);
        return ERRNO.success;
      },
      fd_write: (descriptor, iovs, count, writtenOut) => {
        let total = 0;
        if (descriptor === STDOUT || descriptor === STDERR) {
          for (const buffer of this.buffers(iovs, count)) {
            this.writeConsole(descriptor, buffer);
            total += buffer.length;
          }
          this.view().setUint32(writtenOut, total, true);
          return ERRNO.success;
        }
        const handle = this.open.get(descriptor);
        if (!handle || handle.folder !== undefined || !handle.writes) return ERRNO.badf;
        for (const buffer of this.buffers(iovs, count)) {
          if (handle.append) handle.position = handle.file.size;
          handle.file.write(handle.position, buffer);
          handle.position += buffer.length;
          total += buffer.length;
        }
        handle.written = true;
        this.view().setUint32(writtenOut, total, true);
        return ERRNO.success;
      },
      fd_seek: (descriptor, offset, whence, positionOut) => {
        const handle = this.open.get(descriptor);
        if (!handle || handle.folder !== undefined) return descriptor <= STDERR ? ERRNO.spipe : ERRNO.badf;
        const base = { [WHENCE.set]: 0, [WHENCE.current]: handle.position, [WHENCE.end]: handle.file.size }[whence];
        if (base === undefined) return ERRNO.inval;
        const position = base + Number(offset);
        if (position < 0) return ERRNO.inval;
        handle.position = position;
        this.view().setBigUint64(positionOut, BigInt(position), true);
        return ERRNO.success;
      },
      fd_close: (descriptor) => {
        const handle = this.open.get(descriptor);
        if (!handle) return ERRNO.badf;
        this.open.delete(descriptor);
        if (handle.written && !this.files.closedAfterWriting(handle.path)) return ERRNO.io;
        return ERRNO.success;
      },
      // The page's files are whole in memory as soon as they are written.
      fd_sync: (descriptor) => (this.open.has(descriptor) || descriptor === ROOT_DESCRIPTOR ? ERRNO.success : ERRNO.badf),
      fd_readdir: (descriptor, address, length, cookie, usedOut) => {
        const handle = this.open.get(descriptor);
        const folder = descriptor === ROOT_DESCRIPTOR ? "" : handle && handle.folder;
        if (folder === undefined || folder === null) return ERRNO.badf;
        const names = [".", "..", ...this.files.namesIn(folder)];
        const view = this.view();
        let used = 0;
        for (let index = Number(cookie); index < names.length && used < length; index++) {
          const name = this.encoder.encode(names[index]);
          const header = new Uint8Array(DIRENT_HEADER_SIZE);
          const headerView = new DataView(header.buffer);
          headerView.setBigUint64(0, BigInt(index + 1), true);
          headerView.setBigUint64(DIRENT_INODE, BigInt(index + 1), true);
          headerView.setUint32(DIRENT_NAME_LENGTH, name.length, true);
          const type = index < 2 || this.files.isFolder(folder ? `${folder}/${names[index]}` : names[index]);
          headerView.setUint8(DIRENT_TYPE, type ? FILETYPE.directory : FILETYPE.regularFile);
          const entry = new Uint8Array(DIRENT_HEADER_SIZE + name.length);
          entry.set(header);
          entry.set(name, DIRENT_HEADER_SIZE);
          // A buffer that fills up takes what fits; the caller asks again.
          const fits = Math.min(entry.length, length - used);
          this.bytes(address + used, fits).set(entry.subarray(0, fits));
          used += fits;
        }
        view.setUint32(usedOut, used, true);
        return ERRNO.success;
      },
      path_create_directory: (descriptor, address, length) => {
        const path = this.pathAt(descriptor, address, length);
        if (path === null) return ERRNO.badf;
        return this.files.isFolder(path) || this.files.get(path) ? ERRNO.exist : ERRNO.access;
      },
      // The page's folder holds no links.
      path_readlink: (descriptor, address, length) => {
        const path = this.pathAt(descriptor, address, length);
        if (path === null) return ERRNO.badf;
        return this.files.get(path) || this.files.isFolder(path) ? ERRNO.inval : ERRNO.noent;
      },
      path_rename: (fromDescriptor, fromAddress, fromLength, toDescriptor, toAddress, toLength) => {
        const from = this.pathAt(fromDescriptor, fromAddress, fromLength);
        const to = this.pathAt(toDescriptor, toAddress, toLength);
        if (from === null || to === null) return ERRNO.badf;
        if (!this.files.get(from)) return ERRNO.noent;
        if (!this.files.writable(from) || !this.files.writable(to)) return ERRNO.access;
        return this.files.rename(from, to) ? ERRNO.success : ERRNO.io;
      },
      path_unlink_file: (descriptor, address, length) => {
        const path = this.pathAt(descriptor, address, length);
        if (path === null) return ERRNO.badf;
        if (this.files.isFolder(path)) return ERRNO.isdir;
        if (!this.files.get(path)) return ERRNO.noent;
        if (!this.files.writable(path)) return ERRNO.access;
        return this.files.remove(path) ? ERRNO.success : ERRNO.io;
      },
    };
    return { wasi_snapshot_preview1: calls };
  }

  // The lowest free number, as POSIX gives it.
  claim(handle, out) {
    let descriptor = ROOT_DESCRIPTOR + 1;
    while (this.open.has(descriptor)) descriptor++;
    this.open.set(descriptor, handle);
    this.view().setUint32(out, descriptor, true);
    return ERRNO.success;
  }
}
