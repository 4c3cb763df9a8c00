// One owner for each handle the window makes: fonts, and the window class.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace kestrine {

struct TDeleteGdiObject {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TDeleteGdiObject>;

// A registered window class, unregistered with its owner.
class TWindowClass {
 public:
  TWindowClass(const WNDCLASSEXW& settings);
  ~TWindowClass();
  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;

  const wchar_t* Name() const { return reinterpret_cast<const wchar_t*>(Atom); }

 private:
  ATOM Atom;
  HINSTANCE Instance;
};

}  // namespace kestrine
