// The lookup window's view of the caller data: what the window asks of the calling program's
// side of a lookup (win_feature_units.h ICallerData), answered from LookupData and the hand-back
// of win_hand_back.cpp.
#pragma once

namespace lx {

class TLXDLLForm;

// Gives a lookup window of the resident process its view of the caller data (LookupData): Copy
// or Replace in line with what the caller allows, the replacement that Replace stores, and the
// removal of a trial's mark when the user returns to the document. The window owns the view.
void InstallCallerData(TLXDLLForm& window);

}  // namespace lx
