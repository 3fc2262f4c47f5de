// The places of an automaton view's states, kept by name: arranged by themselves when the set of
// states is new, a state dragged by hand staying where it was put.

#include "arrange/keptplaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgfa {
namespace {

StateTable statesNamed(const std::vector<std::string> &names) {
    StateTable states;
    states.setRowCount(static_cast<int>(names.size()));
    for (std::size_t row = 0; row < names.size(); ++row)
        states.setCell(ColName, static_cast<int>(row), names[row]);
    return states;
}

std::vector<std::string> placesOf(const StateTable &states) {
    std::vector<std::string> out;
    for (int row = 0; row < states.rowCount(); ++row)
        out.push_back(std::string(states.name(row)) + ":" + std::string(states.x(row)) + "," +
                      std::string(states.y(row)));
    return out;
}

TEST(KeptPlaces, AViewIsArrangedOnceForEachNewSetOfStates) {
    KeptPlaces kept;
    const StateTable two = statesNamed({"{S}", "{A,S}"});
    EXPECT_TRUE(kept.newStates(two));
    EXPECT_TRUE(kept.takeNewStates(two));
    EXPECT_FALSE(kept.newStates(two));
    EXPECT_FALSE(kept.takeNewStates(two));
    // The same names in another order are the same set; one more name is a new one.
    EXPECT_FALSE(kept.newStates(statesNamed({"{A,S}", "{S}"})));
    EXPECT_TRUE(kept.takeNewStates(statesNamed({"{S}", "{A,S}", "{B,S}"})));
}

struct ArrangeCase {
    const char *name;
    bool byHand;
    std::vector<std::string> expected;
};

class KeptPlacesArrange : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(KeptPlacesArrange, DraggedStatesStayUnlessArrangedByHand) {
    KeptPlaces kept;
    const StateTable before = statesNamed({"{S}", "{A,S}"});
    kept.arranged(before, {{40, 50}, {120, 50}}, false);
    kept.drag("{A,S}", 200, 300);
    // The grammar changed: its automaton has one state more, in another order.
    StateTable after = statesNamed({"{B,S}", "{A,S}", "{S}"});
    kept.arranged(after, {{10, 20}, {30, 40}, {50, 60}}, GetParam().byHand);
    kept.apply(after);
    EXPECT_EQ(placesOf(after), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeptPlacesArrange,
    ::testing::Values(ArrangeCase{"byItself", false, {"{B,S}:10,20", "{A,S}:200,300", "{S}:50,60"}},
                      ArrangeCase{"byHand", true, {"{B,S}:10,20", "{A,S}:30,40", "{S}:50,60"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeptPlaces, ApplyWritesPlacesByNameAndLeavesOthersAsTheyAre) {
    KeptPlaces kept;
    kept.drag("{S}", 70, 80);
    StateTable states = statesNamed({"{A,S}", "{S}"});
    states.setCell(ColX, 0, "5");
    states.setCell(ColY, 0, "6");
    kept.apply(states);
    EXPECT_EQ(placesOf(states), (std::vector<std::string>{"{A,S}:5,6", "{S}:70,80"}));
    // A drag marks no set of states as arranged.
    EXPECT_TRUE(kept.newStates(states));
}

} // namespace
} // namespace rgfa
