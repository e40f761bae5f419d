/*
 * Feeds small JSON templates, each with a bad value or reference, to the asset loader and checks
 * both that the load yields null and that the recorded fault has the expected text. The test walks
 * a table of cases and passes each JSON text to a fixture helper, which loads it and returns just
 * the faults that load added. All cases share one asset database and one template path, so the
 * error list keeps growing from case to case.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sky {
namespace {

// Broken world data is refused at load, naming the file and the JSON pointer of the fault.
class WorldLoadErrors : public test::TestWorld {
 protected:
  // The faults this one text adds, one per line.
  std::string Faults(const std::string& json) {
    // The error list is cumulative, so its size before the load marks where the new faults begin.
    // With 3 errors already stored, the loop below starts at index 3 and leaves out those of
    // earlier cases.
    const size_t before = assets->errors().size();
    // A non-fatal check: if the load wrongly succeeds, the faults are still collected and returned
    // for the caller to compare.
    EXPECT_EQ(assets->LoadTreeFromText("templates/broken", json), nullptr);
    std::string out;
    for (size_t i = before; i < assets->errors().size(); ++i) out += assets->errors()[i].ToString() + "\n";
    return out;
  }
};

TEST_F(WorldLoadErrors, RefusesBrokenGroundAndSectionReferences) {
  // Loaded before the table runs because two cases refer to it by path. Its text gives only a name
  // and no components, so those cases point at a known template that lacks what the field needs.
  LoadTree(R"({"name": "bare"})", "templates/bare");
  // The expected text is a substring of the collected faults, starting with the file and JSON
  // pointer. Where it ends right after the colon, only the place of the fault is pinned and the
  // wording is free.
  struct Case {
    const char* json;
    const char* expected;
  };
  // Some messages quote values that the JSON leaves out, such as groundSize 20 and
  // groundConstructionRange 60. Those come from the component's defaults, so changing a default
  // means updating these texts. The cell limit is a separate rule from the plain range: 10000 is
  // an allowed groundConstructionRange, but with groundSize 1 it spans 10000 / 1 = 10000 cells,
  // over the limit of 32.
  const Case cases[] = {
      {R"({"components": [{"$type": "MapGenerator", "groundSize": 20, "zones": []}]})",
       "templates/broken.json /components/0/zones: expected at least one zone"},
      {R"({"components": [{"$type": "MapGenerator", "groundSize": 0,
           "zones": [{"valMax": 1}]}]})",
       "templates/broken.json /components/0/groundSize: expected an integer between 1 and 1000, got 0"},
      // The grid's size follows from the ranges: they are bounded, and there is always ground.
      {R"({"components": [{"$type": "MapGenerator", "groundConstructionRange": 2147483647, "zones": [{}]}]})",
       "templates/broken.json /components/0/groundConstructionRange: expected an integer between 0 and 10000, got "
       "2147483647"},
      {R"({"components": [{"$type": "MapGenerator", "groundSize": 1, "groundConstructionRange": 10000,
           "groundDestructionRange": 10000, "zones": [{}]}]})",
       "templates/broken.json /components/0/groundConstructionRange: the range spans 10000 cells of groundSize, more "
       "than 32"},
      {R"({"components": [{"$type": "MapGenerator", "groundConstructionRange": -5, "zones": [{}]}]})",
       "templates/broken.json /components/0/groundConstructionRange: expected an integer between 0 and 10000, got -5"},
      {R"({"components": [{"$type": "MapGenerator", "groundConstructionRange": 5, "zones": [{}]}]})",
       "templates/broken.json /components/0/groundConstructionRange: expected at least groundSize (20), got 5: no "
       "ground would be built"},
      {R"({"components": [{"$type": "MapGenerator", "groundDestructionRange": 40, "zones": [{}]}]})",
       "templates/broken.json /components/0/groundDestructionRange: expected at least groundConstructionRange (60), "
       "got 40: tiles would be removed as they are built"},
      {R"({"components": [{"$type": "MapGenerator", "zones": [{"valMax": 1, "groundPrefab": "templates/bare"}]}]})",
       "templates/broken.json /components/0/zones/0/groundPrefab: "},
      {R"({"components": [{"$type": "StartSection", "section": "templates/bare"}]})",
       "templates/broken.json /components/0/section: "},
      {R"({"components": [{"$type": "MapGenerator", "zones": [{"valMax": 1}], "propsPerTile": 0}]})",
       "templates/broken.json /components/0/propsPerTile: expected 1 to 8 props per tile, got 0"},
      {R"({"components": [{"$type": "MapGenerator", "zones": [{"valMax": 1}], "propPlacementTries": 100}]})",
       "templates/broken.json /components/0/propPlacementTries: expected 1 to 16 tries, got 100"},
      {R"({"components": [{"$type": "MapGenerator", "zones": [{"valMax": 1}], "noiseDetailAmount": -0.5}]})",
       "templates/broken.json /components/0/noiseDetailAmount: expected a weight from 0 to 1, got -0.500000"},
      {R"({"components": [{"$type": "MapGenerator", "zones": [{"valMax": 1, "propsPool": [{"element": {"footprint": 1000}}]}]}]})",
       "templates/broken.json /components/0/zones/0/propsPool/0/element/footprint: expected a footprint up to 100, got 1000"},
      {R"({"components": [{"$type": "GroundSurface", "cells": 0}]})",
       "templates/broken.json /components/0/cells: expected 1 to 32 quads per side, got 0"},
      {R"({"components": [{"$type": "MeshRenderer", "materials": []}, {"$type": "GroundSurface", "materialSlot": 2}]})",
       "templates/broken.json /components/1/materialSlot: the renderer has 0 material slots, slot 2 is not one of them"},
      {R"({"components": [{"$type": "GroundZoneFilter", "grounds": []}]})",
       "templates/broken.json /components/0/grounds: expected at least one ground tile template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string faults = Faults(c.json);
    // Extra faults in the same load do not fail the case, since only the expected text has to
    // appear somewhere. If no fault was recorded the string is empty and the search fails. The
    // remaining cases run either way.
    EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
  }
}

}  // namespace
}  // namespace sky
