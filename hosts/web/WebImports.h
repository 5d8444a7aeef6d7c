// What the page gives the reader's WebAssembly: the functions of the
// JavaScript glue (page/korven.js), in the import module "korven". `sleep`
// and `nextFrame` suspend the program (the glue unwinds and rewinds it with
// Asyncify) and return once the page has let time pass.
#pragma once

#include <cstdint>

#include "hosts/web/WebEvent.h"

#define KORVEN_PAGE_FUNCTION(name) __attribute__((import_module("korven"), import_name(name)))

extern "C" {

// The oldest input the page has queued, written into `event`; false when
// none waits.
KORVEN_PAGE_FUNCTION("takeEvent") bool korvenTakeEvent(korven::hosts::WebEvent* event);
// Suspends until input comes or `milliseconds` pass (-1: only input ends
// it). `forKey` tells the page the program is waiting for a key.
KORVEN_PAGE_FUNCTION("sleep") void korvenSleep(int milliseconds, bool forKey);
// Suspends for `milliseconds`; input does not end it.
KORVEN_PAGE_FUNCTION("pause") void korvenPause(int milliseconds);
// Draws a frame on the canvas, its pixels in the canvas's own byte order
// (hosts/web/CanvasPixels.h).
KORVEN_PAGE_FUNCTION("present") void korvenPresent(const std::uint32_t* pixels, int width, int height);
// The PC speaker: a square wave while on.
KORVEN_PAGE_FUNCTION("speaker") void korvenSpeaker(bool on, double frequencyHz);
// The screen's text for the page's mirror (hosts/web/WebMirror.h): the rows
// and the selected run, UTF-8 of the lengths given.
KORVEN_PAGE_FUNCTION("showText")
void korvenShowText(const char* rows, int rowsLength, const char* selected, int selectedLength);
// Whether the reader waits for typed text: the page offers a text field,
// which brings up a touch screen's keyboard.
KORVEN_PAGE_FUNCTION("textEntry") void korvenTextEntry(bool open);
}
