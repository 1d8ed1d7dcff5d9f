#include "tools/lx6build/relation_order.h"

#include <gtest/gtest.h>

#include <map>

namespace lx::wordnet {
namespace {

std::vector<TSourceRelation> Relations(std::initializer_list<TRelationType> types) {
  std::vector<TSourceRelation> out;
  uint32_t target = 0;
  for (TRelationType t : types) out.push_back({t, TPointer{}, target++, 0, 0});
  return out;
}

// The targets of each type in list order: what a view of one type shows.
std::map<int, std::vector<uint32_t>> ByType(const std::vector<TSourceRelation>& relations) {
  std::map<int, std::vector<uint32_t>> out;
  for (const TSourceRelation& r : relations) out[r.Type].push_back(r.Target);
  return out;
}

TEST(RelationOrder, ShortestTypeCodeKeepsEachTypesOrder) {
  const std::vector<std::vector<TSourceRelation>> lists = {
      Relations({rtTypes, rtTypeOf, rtTypes, rtDerived, rtTypes, rtTypeOf}),
      Relations({rtPartOf, rtPartOf, rtPartOf, rtTopic, rtSeeAlso}),
      Relations({rtDerived}),
      {},
  };
  bool shorter = false;
  for (const auto& given : lists) {
    std::vector<TSourceRelation> ordered = given;
    OrderRelationsForCoding(ordered);
    EXPECT_EQ(ByType(ordered), ByType(given));
    EXPECT_LE(RelationTypeBits(ordered), RelationTypeBits(given));
    shorter = shorter || RelationTypeBits(ordered) < RelationTypeBits(given);
  }
  EXPECT_TRUE(shorter);

  // Too many mixes to search: the runs stay whole, and still no longer than given.
  std::vector<TSourceRelation> many;
  for (int k = 0; k < 400; ++k)
    many.push_back({TRelationType(k % 5 + 2), TPointer{}, uint32_t(k), 0, 0});
  std::vector<TSourceRelation> ordered = many;
  OrderRelationsForCoding(ordered);
  EXPECT_EQ(ByType(ordered), ByType(many));
  EXPECT_LE(RelationTypeBits(ordered), RelationTypeBits(many));
}

}  // namespace
}  // namespace lx::wordnet
