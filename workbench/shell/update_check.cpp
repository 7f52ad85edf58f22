/*
 * Keeps the update server's address in the user's registry settings, checks its form, builds file
 * addresses from it and compares file dates.
 */
#include "shell/update_check.h"

#include "common/config.h"
#include "common/string_utils.h"
#include "platform/registry.h"

std::string UpdateServerAddress() {
  return Registry::user().readString(kConfigKey, kUpdateServerValue).value_or("");
}

bool SetUpdateServerAddress(const std::string& address) {
  return Registry::user().writeString(kConfigKey, kUpdateServerValue, TrimAll(address));
}

ServerAddress CheckServerAddress(const std::string& address) {
  const std::string a = TrimAll(address);
  if (a.empty()) return ServerAddress::NotSet;
  std::string scheme = a.substr(0, 8);
  for (char& c : scheme) c = LowerChar(c);
  if (scheme != "https://" || a.size() == 8) return ServerAddress::NotHttps;
  return ServerAddress::Usable;
}

std::string UpdateFileAddress(const std::string& base, const std::string& name) {
  std::string address = TrimAll(base);
  if (!address.empty() && address.back() != '/') address += '/';
  return address + "telech/msj/plexoria/fr/" + name;
}

// Gives 2 without a server date, 1 if the server's is newer, else 0. Two times on the same local
// calendar day count as equal, whatever the hour.
int CompareUpdateDates(std::optional<std::time_t> server, std::time_t local) {
  if (!server) return 2;
  std::tm s{}, l{};
  localtime_r(&*server, &s);
  localtime_r(&local, &l);
  if (s.tm_year == l.tm_year && s.tm_yday == l.tm_yday) return 0;
  return *server > local ? 1 : 0;
}
