// The document models of desktop/caller_document.h over the real automation objects of other
// programs' windows: the word processor's Window object (late-bound through IDispatch, as that
// program's type library is not ours to ship) and the rich-edit text object model
// (ITextDocument).
#pragma once

#include <windows.h>

#include "desktop/caller_document.h"

namespace lx {

// What kinds of document a caller wants from a window.
enum class TDocumentKinds { Any, WordProcessor, RichEdit };

// The document that a window's native object (the accessibility call with OBJID_NATIVEOM)
// offers. A rich-edit control of this process that does not answer that call gives its text
// object model directly. An empty document when the window offers none, or is gone.
TCallerDocument OpenCallerDocument(HWND window, TDocumentKinds kinds = TDocumentKinds::Any);

// OpenCallerDocument as the portable decisions call it.
TCallerDocument OpenCallerDocumentOf(TWindowRef window);

}  // namespace lx
