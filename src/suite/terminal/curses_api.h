#pragma once

// ncursesw with its wide characters, and without the macros that take names such as `move`.
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
