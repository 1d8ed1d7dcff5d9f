#include "common/mouse_hook_record.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(MouseHookRecord, LParamCarriesSignedScreenPoints) {
  struct Case {
    std::uint32_t lparam;
    THookPoint point;
  };
  const Case cases[] = {
      {0x0014FFF6u, {-10, 20}},  // left of the primary monitor
      {0xFFF60014u, {20, -10}},  // above it
      {0x00000000u, {0, 0}},           {0x7FFF7FFFu, {32767, 32767}},
      {0x80008000u, {-32768, -32768}}, {0x04000780u, {1920, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lparam);
    EXPECT_EQ(LParamToPoint(c.lparam), c.point);
    EXPECT_EQ(PointToLParam(c.point.x, c.point.y), c.lparam);
  }
}

}  // namespace
}  // namespace lx
