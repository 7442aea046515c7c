// Cloning copies a whole hierarchy with its component fields; references into it follow the copy.
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
// Clones small hierarchies and checks what the copy holds: its fields, its place under a parent
// and its active state. Part and Owner exist to be copied, Owner holding references that point
// both into its own hierarchy and out of it. References are compared by address, which tells a
// remapped reference from one still pointing at the source.
class Part : public Component {
public:
    int value = 0;
};

class Owner : public Component {
public:
    Ref<SceneObject> inside;   // a child of the same hierarchy
    Ref<Part> insidePart;      // a component in the same hierarchy
    Ref<SceneObject> outside;  // an object elsewhere
    // References held in a vector have to be remapped like the single ones.
    std::vector<Ref<Part>> parts;
};
}  // namespace

TEST(Clone, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
    World w;
    SceneObject& outside = w.createObject("outside");
    SceneObject& root = w.createObject("root");
    root.setTag("层板");
    SceneObject& child = w.createObject("child", &root);
    child.transform().setLocalPosition({1, 2, 3});
    auto& part = child.addComponent<Part>();
    part.value = 7;
    auto& owner = root.addComponent<Owner>();
    owner.inside = &child;
    owner.insidePart = &part;
    owner.outside = &outside;
    owner.parts = {Ref<Part>(&part)};

    // Cloning a component copies the whole object it sits on, children included, and returns the
    // matching component of the copy.
    Owner& copy = w.clone(owner);
    SceneObject& copyRoot = copy.object();
    ASSERT_EQ(copyRoot.children().size(), 1u);
    SceneObject* copyChild = copyRoot.children()[0];
    EXPECT_EQ(copyRoot.tag(), "层板");
    EXPECT_EQ(copy.inside.get(), copyChild);
    EXPECT_EQ(copy.insidePart.get(), copyChild->getComponent<Part>());
    EXPECT_EQ(copy.insidePart->value, 7);
    EXPECT_EQ(copy.outside.get(), &outside) << "references outside the hierarchy are kept";
    EXPECT_EQ(copy.parts[0].get(), copyChild->getComponent<Part>());
    EXPECT_EQ(copyChild->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(owner.inside.get(), &child) << "the source is untouched";
}

// Copies share their source's name and tag until one of them is given another; a copy keeps them
// when the source is destroyed, and a new object in the source's slot starts with none of them.
TEST(Clone, NamesAndTagsAreEachCopysOwnAndOutliveTheirSource) {
    World w;
    SceneObject& source = w.createObject("段");
    source.setTag("层板陷阱");
    SceneObject& a = w.clone(source);
    SceneObject& b = w.clone(source);
    b.setName("碎片");
    b.setTag("");
    EXPECT_EQ(a.name(), "段");
    EXPECT_EQ(source.name(), "段");
    EXPECT_EQ(b.name(), "碎片");
    EXPECT_EQ(b.tag(), "") << "an empty tag is not the default one";
    EXPECT_TRUE(a.compareTag("层板陷阱"));

    w.destroy(source);
    w.step(0.02f);  // frees the slot
    SceneObject& fresh = w.createObject("new");
    EXPECT_EQ(fresh.name(), "new");
    EXPECT_EQ(fresh.tag(), "Untagged");
    EXPECT_EQ(a.name(), "段");
    EXPECT_EQ(a.tag(), "层板陷阱");
}

TEST(Clone, UnderAParentKeepsLocalValuesOrWorldValues) {
    World w;
    SceneObject& parent = w.createObject("parent");
    // The source has no parent, so its local and world positions are both (0, 5, 0). Keeping local
    // values under this parent gives the world position (10, 5, 0); keeping world values leaves it
    // at (0, 5, 0).
    parent.transform().setPosition({10, 0, 0});
    SceneObject& t = w.createObject("t");
    t.transform().setPosition({0, 5, 0});

    SceneObject& local = w.clone(t, &parent);
    EXPECT_EQ(local.transform().position(), Vec3(10, 5, 0));
    SceneObject& kept = w.clone(t, &parent, true);
    EXPECT_EQ(kept.transform().position(), Vec3(0, 5, 0));
}

TEST(Clone, InactiveTemplateGivesInactiveCopyWhoseChildrenWakeWhenShown) {
    World w;
    SceneObject& t = w.createObject("t");
    w.createObject("c", &t);
    t.setActive(false);
    SceneObject& copy = w.clone(t);
    EXPECT_FALSE(copy.activeSelf());
    // Only the root's own flag was switched off and copied, so showing the root is enough to make
    // the child active.
    copy.setActive(true);
    EXPECT_TRUE(copy.children()[0]->activeInHierarchy());
}
