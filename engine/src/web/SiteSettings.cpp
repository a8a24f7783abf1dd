/*
 * Keeps one shared copy of the web settings under a mutex. Opening a database entry replaces it,
 * and readers take a copy of their own, which later changes do not reach.
 */
#include "web/SiteSettings.h"
#include "core/EngineCore.h"

#include <mutex>

namespace szk::engine::web
{
namespace
{
std::mutex settingsMutex;
WebSettings settings;
} // namespace

void KeepSiteSettings(const Request& req)
{
    std::lock_guard<std::mutex> lock(settingsMutex);
    settings.address[0] = req.attr("WWW_ADRES1");
    settings.address[1] = req.attr("WWW_ADRES");
    settings.key = req.attr("WWW_HASLO");
    settings.caFile = req.attr("WWW_CA");
    const std::int64_t limit = req.attrInt("WWW_LIMIT", 60);
    // A limit outside 1 to 600 falls back to 60: both 0 and 900 give 60.
    settings.timeoutSeconds = limit > 0 && limit <= 600 ? static_cast<long>(limit) : 60;
    const std::int64_t sms = req.attrInt("SMS_LIMIT", 300);
    settings.smsSendSeconds = sms > 0 && sms <= 3600 ? static_cast<long>(sms) : 300;
}

WebSettings CurrentSiteSettings()
{
    std::lock_guard<std::mutex> lock(settingsMutex);
    return settings;
}
} // namespace szk::engine::web
