#pragma once
// The refusal of a save whose rows another workstation changed or removed
// since its screen showed them: said once the save's transaction is over,
// with nothing of it written.
#include "core/DatabaseErrors.h"
#include "core/Globals.h"

namespace products {

inline void SayChangedElsewhere()
{
    core::Beep();
    core::ShowMessage(16, core::EntryChangedElsewhereText);
}

}  // namespace products
