#pragma once
#include <iosfwd>

namespace Pitfray {

// pitfray-save [--save-dir DIR] [--content DIR] COMMAND
//   inspect      the stored save as one JSON object, entries in the storage's order
//   export       the whole save as one text, as stored (changes nothing)
//   import FILE  replaces the save with an exported text
//   clear        deletes the save
// Exit status: 0 done, 1 the command failed, 2 bad arguments or settings, 3 no save.
int RunSaveTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace Pitfray
