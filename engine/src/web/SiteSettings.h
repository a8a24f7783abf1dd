// The web site settings of the open database entry, given with BAZA_OTWORZ
// (WWW_ADRES, WWW_ADRES1, WWW_HASLO the access key, WWW_CA, WWW_LIMIT) and
// the longest delivery of one SMS send in seconds (SMS_LIMIT, 300 unless
// given).
#pragma once
#include "web/WebSite.h"

namespace szk::engine
{
class Request;
}

namespace szk::engine::web
{
void KeepSiteSettings(const Request& openRequest);
WebSettings CurrentSiteSettings();
} // namespace szk::engine::web
