// The moment the program's window first reached the screen, for the start-up benchmark
// (bench/gui_bench.sh), which holds the program to the cost of a bare Qt window.
//
// When the environment variable VARNEL_FIRST_FRAME_FILE names a file, the window's first frame
// is marked there once it is flushed: the window's first expose event, then a zero timer (it runs
// after the paint that Qt does and flushes to the screen for that expose). The file then holds the
// steady clock's time of that moment (CLOCK_MONOTONIC on Linux) in nanoseconds, as decimal digits
// and a newline, written atomically. Without the variable nothing is watched or written. A
// window that is never shown (a start in the tray) never marks it.
#pragma once

// Declared only, so that the benchmark that reads the mark takes its variable's name from here
// without Qt.
class QWidget;

namespace varnel::program {

inline constexpr char kFirstFrameFileVariable[] = "VARNEL_FIRST_FRAME_FILE";

// Marks `window`'s first frame as above; call it before the window is first shown.
void MarkFirstFrame(QWidget& window);

}  // namespace varnel::program
