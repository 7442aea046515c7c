// The child list of an object as objects leave it (destroyed or re-parented) and join it: order,
// lookups and copies see exactly the children that are there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
class Mark : public Component {
public:
    std::string id;
};

std::string numbered(const char* prefix, int i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

std::vector<std::string> namesOf(const SceneObject& o) {
    std::vector<std::string> out;
    for (const SceneObject* c : o.children()) out.push_back(c->name());
    return out;
}

std::vector<std::string> marksUnder(const SceneObject& o) {
    std::vector<Mark*> marks;
    o.getComponentsInChildren(marks);
    std::vector<std::string> out;
    for (const Mark* m : marks) out.push_back(m->id);
    return out;
}
}  // namespace

TEST(Hierarchy, ChildrenThatLeaveAreGoneFromEveryViewAndTheRestKeepTheirOrder) {
    struct Case {
        const char* what;
        std::vector<int> leaving;  // indices of the children that leave, in this order
        bool reparent;             // moved to another parent instead of destroyed
    };
    for (const auto& c : {Case{"first, then last", {0, 5}, false}, Case{"from the middle", {3, 2, 1}, false},
                          Case{"all but one", {0, 1, 2, 4, 5}, false}, Case{"moved away", {4, 1}, true}}) {
        World w;
        SceneObject& root = w.createObject("root");
        SceneObject& other = w.createObject("other");
        std::vector<SceneObject*> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(&w.createObject(numbered("c", i), &root));
            kids.back()->addComponent<Mark>().id = numbered("m", i);
        }
        std::vector<bool> stays(6, true);
        for (int i : c.leaving) {
            if (c.reparent) {
                kids[size_t(i)]->setParent(&other);
            } else {
                w.destroy(*kids[size_t(i)]);
            }
            stays[size_t(i)] = false;
        }
        w.createObject("late", &root);  // joins at the end

        std::vector<std::string> names, marks;
        for (int i = 0; i < 6; ++i) {
            if (!stays[size_t(i)]) continue;
            names.push_back(numbered("c", i));
            marks.push_back(numbered("m", i));
        }
        names.push_back("late");
        EXPECT_EQ(marksUnder(root), marks) << c.what;
        EXPECT_EQ(namesOf(root), names) << c.what;
        EXPECT_EQ(root.findChild(numbered("c", c.leaving.front())), nullptr) << c.what;

        SceneObject& copy = w.clone(root);
        EXPECT_EQ(namesOf(copy), names) << c.what << ": the copy has the children that are there";
        EXPECT_EQ(marksUnder(copy), marks) << c.what;
        if (c.reparent) {
            EXPECT_EQ(other.children().size(), c.leaving.size()) << c.what;
        }

        w.step(0.02f);  // the destroyed objects' storage is reused by the next ones
        for (int i = 0; i < 6; ++i) w.createObject("fresh", &root);
        EXPECT_EQ(root.children().size(), names.size() + 6) << c.what;
        for (size_t i = 0; i < root.children().size(); ++i)
            EXPECT_EQ(root.children()[i]->parent(), &root) << c.what << " child " << i;
    }
}
