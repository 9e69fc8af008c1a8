#include "foundation/program/program_flags.h"

namespace pendrel {

ProgramFlags& Program() {
  static ProgramFlags flags;
  return flags;
}

}  // namespace pendrel
