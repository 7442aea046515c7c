/*
 * Turns an event type and its parameter list into a name and a key-sorted map, then passes both to
 * the attribution and social services. Startup settles the identifiers and initialises the
 * clients, while each recording looks the services up again. Either service missing blocks both,
 * and the two paths share one flag, so the error is logged once per component.
 */
#include "analytics/event_recorder.h"

#include <map>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/attribution_client.h"
#include "platform/services/social_client.h"
#include "platform/store/settings_store.h"

std::string_view 事件名称(事件类型 类型) {
    switch (类型) {
        case 事件类型::启动:
            return "启动";
        case 事件类型::支付:
            return "支付";
        case 事件类型::购买小球:
            return "购买小球";
        case 事件类型::切换小球:
            return "切换小球";
        case 事件类型::领取奖励:
            return "领取奖励";
        case 事件类型::游戏失败:
            return "游戏失败";
        case 事件类型::任意:
            return "任意";
        case 事件类型::成功过关:
            return "成功过关";
    }
    // Reached only by a value cast from outside the enum, such as 8, since each enumerator returns
    // above.
    return "";
}

void 事件记录管理器::reportMissingClients() {
    if (m_已报告缺少客户端) return;
    m_已报告缺少客户端 = true;
    log().error("analytics: no analytics clients installed; events are not recorded");
}

void 事件记录管理器::onStart() {
    // The identifiers ship as defaults; a deployment sets its own in the settings store.
    if (auto key = store().getString(kDevKeySetting); !key.empty()) Attr_DevKey = key;
    if (auto id = store().getString(kSocialIdSetting); !id.empty()) Social_ID = id;
    auto* attribution = world().service<AttributionClient>();
    auto* social = world().service<SocialClient>();
    if (!attribution || !social) {
        reportMissingClients();
        return;
    }
    attribution->setDevKey(Attr_DevKey);
    attribution->setAppId(kAppId);
    attribution->init(Attr_DevKey, AttributionClient::kCallbackObjectName);
    social->init([] {}, [](bool) {});
}

void 事件记录管理器::记录通用事件(事件类型 类型, const std::vector<双字符串>& 参数) {
    const std::string name(事件名称(类型));
    std::map<std::string, std::string> values;
    for (const auto& p : 参数) {
        // emplace refuses a key already in the map, so {"a","1"}, {"a","2"} stops at the second
        // pair. The whole list is checked before any client is called, so no partial event goes
        // out.
        if (!values.emplace(p.m_字符串1, p.m_字符串2).second) {
            log().error("analytics: event " + name + " not sent: parameter \"" + p.m_字符串1 + "\" repeats");
            return;
        }
    }
    auto* attribution = world().service<AttributionClient>();
    auto* social = world().service<SocialClient>();
    if (!attribution || !social) {
        reportMissingClients();
        return;
    }
    attribution->trackEvent(name, values);
    social->logAppEvent(name, std::nullopt, values);
}
