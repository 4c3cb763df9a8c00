/*
 * Ties a window class's registration to an object's lifetime; a refused registration throws, so
 * the destructor never runs without an atom.
 */
#include "owned_handles.h"

#include "system_error.h"

namespace kestrine {

TWindowClass::TWindowClass(const WNDCLASSEXW& settings)
    : Atom(RegisterClassExW(&settings)), Instance(settings.hInstance) {
  if (Atom == 0) ThrowSystemError("Cannot register the window class");
}

TWindowClass::~TWindowClass() {
  UnregisterClassW(Name(), Instance);
}

}  // namespace kestrine
