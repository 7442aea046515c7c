// localisation/localisation_control.h
// The localisation controller: the static table (texts placed in the scene, read from a key/value
// text resource) and the dynamic table (texts the game's code sets at run time, built in for the
// current language). Both are complete once its creation hook has run, before any first-frame hook.
//
// Readers go through 主逻辑::m_唯一实例->m_当前语言本地化控制 and look a key up with
// m_当前动态语言配置["本次得分"], which gives "" for a key that is absent (see language_table.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "localisation/language_table.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

struct TextResource;

// The pattern with value put where it says {0} (the first place only); a pattern without one is
// returned as it is.
[[nodiscard]] std::string 文本填空(std::string_view 格式, std::string_view 值);

class 语言本地化控制 : public Component {
public:
    // Stored string setting naming the file 保存到文本 writes; absent or empty means kDefaultExportPath.
    static constexpr const char* kExportPathKey = "语言导出路径";
    static constexpr const char* kDefaultExportPath = "d:/中文语言.txt";

    语言表 m_当前语言配置;                     // static table: scene texts by key, from m_文本资源
    语言表 m_当前动态语言配置;                 // dynamic table: the game's own texts in m_当前语言
    std::shared_ptr<TextResource> m_文本资源;  // key/value resource of the static table (scene-set)
    std::string m_当前语言 = "英文";  // "英文" or "中文"; any other value builds no dynamic table
    // The static resource of a language, for a switch (scene-set); without one a switch keeps the
    // static table it has and changes the dynamic one only.
    std::function<std::shared_ptr<TextResource>(const std::string&)> m_文本资源来源;
    // Fired once a switch has rebuilt both tables and relabelled the scene's texts, for the texts
    // the game's code writes (they read the tables again).
    Event<> m_语言已切换;

    void onCreate() override;
    // Adds every valid entry of m_文本资源 to the static table; faulty lines are logged and skipped.
    void 读取文本(const std::string& 语言标记);
    // Writes the static table to the export file, one "key#$#value" line per entry.
    void 保存到文本();

    [[nodiscard]] std::string 导出路径() const;  // the export file this run would write

    // A text the game's code fills in at run time (the failure hint, the crumble pace, a skin's
    // power), in m_当前语言 with value put where the pattern says {0}. English for a language the
    // game does not ship, so such a text is never blank.
    [[nodiscard]] std::string 填写(std::string_view 键, std::string_view 值) const;
    // The pattern itself, as 填写 uses it ("" for a key the game does not know).
    [[nodiscard]] std::string 格式(std::string_view 键) const;

    // Called by the language control: stores the player's choice and, when it differs from the
    // language on screen, rebuilds both tables in it and relabels every text of the loaded scenes in
    // place, so that the menu, its tab and the tower stay as the player left them.
    void 切换语言(const std::string& 语言);

private:
    void 建表();      // both tables, in m_当前语言, from m_文本资源
    void 重贴文本();  // every scene text read again from the static table
};
