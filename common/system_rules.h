// The decisions behind the operating-system helpers (os_system.h), kept apart from the calls so
// that both builds test them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lx {

// Free physical memory as a signed 32-bit count, for callers that keep it in an Integer.
int32_t CapAvailPhysMem(uint64_t availBytes);

struct TWorkArea {
  int Left, Top, Right, Bottom;
};
struct TFormBounds {
  int Left, Top, Width, Height;
};

// Moves bounds into the work area, keeping their size. When they do not fit, the left (top)
// edge wins if the form starts outside the area, the right (bottom) edge if it starts inside.
TFormBounds KeepBoundsInWorkArea(const TFormBounds& form, const TWorkArea& work);

// The address the browser is asked to open for a link: bare hosts get "http://", and a web
// address with nothing after its host gets "/?LX". Local paths are never changed; the empty
// link stays empty (nothing to open).
std::u16string MakeOpenURLTarget(std::u16string_view url);

// The root to ask the drive type of: "C:\" for "C:\dir\f", "\\server\share\" for UNC paths,
// empty for paths without a drive (the current drive is meant).
std::u16string FileDriveRoot(std::u16string_view fileName);

// Drive types as GetDriveType reports them.
enum class TDriveType : unsigned {
  Unknown = 0,
  NoRootDir = 1,
  Removable = 2,
  Fixed = 3,
  Remote = 4,
  CDRom = 5,
  RamDisk = 6,
};

// Whether a file-existence test may touch a drive of this type. Removable and CD drives would
// spin up (or ask for a disk), and a missing drive has nothing to find.
bool MayTouchDrive(unsigned driveType);

// The major version in a browser-control version text such as "9.11.9600.18376": the decimal
// number before the first "." (the whole text when there is none); nothing when there is none.
std::optional<int> ParseIEMajorVersion(std::u16string_view version);

}  // namespace lx
