// The order of a synset's relations in its record. The relation types are coded under the type
// before them, so an order in which likely successions follow each other makes a shorter code.
#pragma once

#include <vector>

#include "tools/lx6build/source_model.h"

namespace lx::wordnet {

// The bits the type string of `relations` costs in that order under the relation-type model.
double RelationTypeBits(const std::vector<TSourceRelation>& relations);

// Reorders the relations so that their type string costs the fewest bits, keeping the order of
// the relations of each type among themselves (the lists a view shows for one type stay as
// they were). Lists with too many mixes of types to search take their types grouped.
void OrderRelationsForCoding(std::vector<TSourceRelation>& relations);

}  // namespace lx::wordnet
