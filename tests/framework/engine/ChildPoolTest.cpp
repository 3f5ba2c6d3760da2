/*
 * Exercises a pool of Row components that grows on demand and switches rows on and off instead of
 * destroying them. Each Row takes a number when it is created and logs its activity changes to one
 * shared list, so a test can check which rows were toggled and in what order, not just the final
 * state. The fixture resets the counter and the list, then builds a parent and a prototype row,
 * which takes number 0. Tests that check the log clear it right before the step they measure.
 */
#include "framework/engine/ChildPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/testing.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace pool_test {

// Every activity change of every row, in order, by the row's creation number.
std::vector<std::string>& Changes() {
    // The list is static and outlives a single test, so entries stay until someone clears them.
    static std::vector<std::string> changes;
    return changes;
}
int& NextId() {
    static int next = 0;
    return next;
}

class Row : public engine::Behaviour {
    ENGINE_TYPE(Row, engine::Behaviour, "PoolTest.Row");

protected:
    void OnCreate() override { id_ = NextId()++; }
    void OnEnabled() override { Changes().push_back("on " + std::to_string(id_)); }
    void OnDisabled() override { Changes().push_back("off " + std::to_string(id_)); }

private:
    int id_ = -1;
};
ENGINE_DESCRIBE(Row) { ENGINE_FIELD(id_); }

}  // namespace pool_test

namespace {

using Framework::ChildPool;
using pool_test::Changes;
using pool_test::NextId;
using pool_test::Row;

class ChildPoolTest : public ::testing::Test {
protected:
    ChildPoolTest() {
        // This has to precede Add below, so that the prototype takes 0 and the first pooled row
        // takes 1 in each test.
        NextId() = 0;
        prototype.Add<Row>();
        prototype.GetTransform().SetParent(&list.GetTransform(), engine::KeepWorld::No);
        // An uneven scale makes it visible that pooled rows are reset to (1, 1, 1) and do not
        // inherit the prototype's scale.
        prototype.GetTransform().SetLocalScale({2, 3, 4});
        // Comes last so that changes logged while the prototype is set up do not show in a test's
        // expectations.
        Changes().clear();
    }
    std::vector<bool> Activity(const ChildPool<Row>& pool) const {
        std::vector<bool> out;
        for (int i = 0; i < pool.PoolSize(); ++i) out.push_back(pool[i].Owner().IsActiveFlag());
        return out;
    }

    // Members are initialised in declaration order, so the harness must stay above the two objects
    // created through the engine.
    engine::testing::Harness h;
    engine::SceneObject& list = engine::SceneObject::Create("List");
    engine::SceneObject& prototype = engine::SceneObject::Create("Row");
};

TEST_F(ChildPoolTest, CountsAndActivityFollowEveryChange) {
    // The prototype is switched off and is not an element itself; the pool starts with three
    // inactive copies by default.
    ChildPool<Row> pool(prototype);
    EXPECT_FALSE(prototype.IsActiveFlag());
    EXPECT_EQ(pool.PoolSize(), 3);
    EXPECT_EQ(pool.ElementCount(), 0);
    EXPECT_EQ(Activity(pool), (std::vector<bool>{false, false, false}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool[i].GetTransform().Parent(), &list.GetTransform());
        EXPECT_EQ(pool[i].GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
    }

    pool.SetElementCount(5);
    EXPECT_EQ(pool.PoolSize(), 5);
    EXPECT_EQ(Activity(pool), (std::vector<bool>(5, true)));
    pool.SetElementCount(2);
    EXPECT_EQ(pool.PoolSize(), 5);
    EXPECT_EQ(Activity(pool), (std::vector<bool>{true, true, false, false, false}));
    // Peek gives the last element in use, index 1 for a count of 2, and null once the count is 0.
    // Iteration below likewise stops at the count, not at the pool size.
    EXPECT_EQ(pool.Peek(), &pool[1]);

    std::vector<Row*> seen;
    for (Row& row : pool) seen.push_back(&row);
    EXPECT_EQ(seen, (std::vector<Row*>{&pool[0], &pool[1]}));

    pool.Clear();
    EXPECT_EQ(pool.Peek(), nullptr);
    // Valid indices run to the pool size, not to the element count, so 5 is the first one out of
    // range even though the pool was just cleared.
    EXPECT_THROW(pool.GetElement(5), engine::ArgumentOutOfRange);
    EXPECT_THROW(pool[-1], engine::ArgumentOutOfRange);
    EXPECT_THROW(pool.SetElementCount(-1), engine::ArgumentOutOfRange);
}

TEST_F(ChildPoolTest, AddModeNeverTogglesRowsThatStayInUse) {
    ChildPool<Row> pool(prototype);
    pool.SetElementCount(5);
    Changes().clear();
    pool.BeginAdding();
    for (int i = 0; i < 3; ++i) pool.Add();
    // Rows reused in add mode were already on and are left alone, so nothing is logged until
    // EndAdding switches off the two that were not claimed again.
    EXPECT_TRUE(Changes().empty());
    pool.EndAdding();
    EXPECT_EQ(Changes(), (std::vector<std::string>{"off 4", "off 5"}));  // row 0 is the prototype
    EXPECT_EQ(pool.ElementCount(), 3);

    // Outside add mode Add switches the element on, growing the pool past its size.
    pool.SetElementCount(5);
    Changes().clear();
    Row& sixth = pool.Add();
    EXPECT_EQ(pool.PoolSize(), 6);
    EXPECT_TRUE(sixth.Owner().IsActiveFlag());
}

TEST_F(ChildPoolTest, AddModeMisuseThrowsAndKeepsTheMode) {
    ChildPool<Row> pool(prototype);
    // The message text is checked as well as the type, hence the explicit catch; FAIL ends the
    // test if nothing is thrown.
    try {
        pool.EndAdding();
        FAIL();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "ChildPool cannot exit add mode - Not in add mode! Ensure you always call BeginAdding() before "
                     "EndAdding()");
    }
    pool.BeginAdding();
    try {
        pool.BeginAdding();
        FAIL();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "ChildPool cannot enter add mode - Already in add mode! Ensure you always call EndAdding() after "
                     "BeginAdding()");
    }
    // The rejected second BeginAdding must leave the mode on, otherwise this call would throw.
    EXPECT_NO_THROW(pool.EndAdding());
}

TEST_F(ChildPoolTest, RemovingMovesToTheEndAndOnlyInUseElementsLowerTheCount) {
    ChildPool<Row> pool(list.GetTransform(), prototype);
    pool.SetElementCount(5);
    pool.SetElementCount(2);
    // Index 3 lies past the count of 2, so this row is idle. Removing it moves it to index 4 and
    // leaves the count alone.
    Row* inactive = &pool[3];
    EXPECT_TRUE(pool.Remove(*inactive));
    EXPECT_EQ(pool.ElementCount(), 2);
    EXPECT_EQ(&pool[4], inactive);
    EXPECT_FALSE(inactive->Owner().IsActiveFlag());
    // The next Add takes index 2 and raises the count to 3, which is why removing the row in use
    // below brings it back to 2.
    EXPECT_EQ(&pool.Add(), &pool[2]);

    Row* first = &pool[0];
    Row* second = &pool[1];
    EXPECT_TRUE(pool.Remove(*first));
    EXPECT_EQ(pool.ElementCount(), 2);
    // The rows behind the removed one move down by one and keep their order.
    EXPECT_EQ(&pool[0], second);
    EXPECT_EQ(&pool[4], first);
    EXPECT_FALSE(first->Owner().IsActiveFlag());

    Row& stranger = engine::SceneObject::Create("Stranger").Add<Row>();
    EXPECT_FALSE(pool.Remove(stranger));
}

TEST_F(ChildPoolTest, TemplateAssetCopiesStartActiveUntilCleared) {
    engine::testing::AssetStore::AddFile("UI/Row.template", R"({"objects":[
      {"id":1,"name":"Row","transform":{"s":[5,5,5]},"components":[{"type":"PoolTest.Row"}]}]})");
    engine::Ref<engine::Template> asset = engine::Assets::Load<engine::Template>("UI/Row");
    ASSERT_TRUE(asset);
    Changes().clear();
    ChildPool<Row> pool(list.GetTransform(), asset.Get(), 2);
    // The asset's rows are stored active, so both copies log "on" before the pool switches them
    // off. Numbering starts at 1 because the fixture's prototype already took 0.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"on 1", "on 2", "off 1", "off 2"}));
    EXPECT_EQ(Activity(pool), (std::vector<bool>{false, false}));
    EXPECT_EQ(pool[0].GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(pool[1].GetTransform().Parent(), &list.GetTransform());
}

}  // namespace
