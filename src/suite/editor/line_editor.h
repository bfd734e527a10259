#pragma once

#include "runtime/editor.h"

namespace checkbook {

// One call of Editor::LineEditor. Characters type over the text; Ins switches to inserting.
EditResult EditLine(Screen& screen, Keyboard& keyboard, Colours highlight,
                    const EditRequest& request);

}  // namespace checkbook
