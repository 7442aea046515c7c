// Pooled storage of objects and components: storage freed by a teardown is handed out again, never
// to two live things at once, and what is written into one never shows in another.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
class Small : public Component {
public:
    int value = 0;
};
// Falls in another block size than Small.
class Large : public Component {
public:
    std::array<int, 40> values{};
};

struct Built {
    std::vector<SceneObject*> objects;
    std::vector<Small*> smalls;
    std::vector<Large*> larges;
};

// Objects carrying one component of each size, each stamped with a value of its own.
void build(World& w, Built& b, int count, int stamp) {
    for (int i = 0; i < count; ++i) {
        SceneObject& o = w.createObject("o");
        b.objects.push_back(&o);
        b.smalls.push_back(&o.addComponent<Small>());
        b.smalls.back()->value = stamp + i;
        b.larges.push_back(&o.addComponent<Large>());
        b.larges.back()->values.fill(stamp + i);
    }
}
}  // namespace

TEST(Pool, StorageFreedByATeardownGoesToOneNewOwnerEach) {
    World w;
    Built first;
    build(w, first, 3000, 0);  // several chunks of objects and arenas of blocks
    // Tear down every other one, and the last third entirely, out of creation order.
    Built kept;
    for (size_t i = first.objects.size(); i-- > 0;) {
        if (i % 2 == 0 && i < 2000) {
            kept.objects.push_back(first.objects[i]);
            kept.smalls.push_back(first.smalls[i]);
            kept.larges.push_back(first.larges[i]);
        } else {
            w.destroy(*first.objects[i]);
        }
    }
    w.step(0.02f);  // frees the storage
    Built second;
    build(w, second, 4000, 100000);

    std::set<const void*> seen;
    for (const Built* b : {&kept, &second}) {
        for (SceneObject* o : b->objects) EXPECT_TRUE(seen.insert(o).second) << "an object given out twice";
        for (Small* s : b->smalls) EXPECT_TRUE(seen.insert(s).second) << "a small block given out twice";
        for (Large* l : b->larges) EXPECT_TRUE(seen.insert(l).second) << "a large block given out twice";
    }
    EXPECT_EQ(w.objectCount(), kept.objects.size() + second.objects.size());
    // Every value is still the one its owner wrote.
    for (size_t i = 0; i < kept.objects.size(); ++i) {
        EXPECT_EQ(kept.smalls[i]->value, kept.larges[i]->values[39]);
        EXPECT_EQ(kept.objects[i]->getComponent<Small>(), kept.smalls[i]);
    }
    for (size_t i = 0; i < second.objects.size(); ++i) {
        ASSERT_EQ(second.smalls[i]->value, 100000 + int(i));
        ASSERT_EQ(second.larges[i]->values[0], 100000 + int(i));
        ASSERT_EQ(second.larges[i]->values[39], 100000 + int(i));
    }
}
