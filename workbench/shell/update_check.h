#pragma once

// The update check's decisions, apart from the network: where the server is, whether an
// address may be used, and what the server's date of the program means. The check never
// downloads or runs anything: when a newer version is announced it only says so and
// offers the download page. No windows here.

#include <ctime>
#include <optional>
#include <string>

// The settings value that holds the update server's address ("" by default: the check is
// not configured), under the workbench's settings key.
inline constexpr const char* kUpdateServerValue = "ServeurMaj";

// The address as set (Windows-1252), "" when none.
std::string UpdateServerAddress();
bool SetUpdateServerAddress(const std::string& address);

enum class ServerAddress { NotSet, NotHttps, Usable };
// Only "https://" addresses are used, so the answer is from the server it claims to be.
ServerAddress CheckServerAddress(const std::string& address);

// The address of a program file on the server: base + "telech/msj/plexoria/fr/" + name.
std::string UpdateFileAddress(const std::string& base, const std::string& name);

// 0 not newer, 1 newer, 2 no answer: the server's date (nothing when it gave none) against
// the local file's date; both on the same calendar day (local time) is not newer.
int CompareUpdateDates(std::optional<std::time_t> server, std::time_t local);

// The log texts of the check.
inline constexpr const char* kUpToDate = "Vous avez déjà la dernière version de la partie exécutable de PlexoDesk";
inline constexpr const char* kNewer =
    "Une nouvelle version de PlexoDesk est disponible.\r\n\r\n"
    "Cette mise à jour rapide ne concerne que les fichiers exécutables.\r\n"
    "La documentation, l'aide et les exemples ne seront pas mis à jour.";
inline constexpr const char* kNotConfigured =
    "La mise à jour par internet n'est pas configurée :\r\naucune adresse de serveur n'est définie.";
inline constexpr const char* kNotHttps =
    "L'adresse du serveur de mise à jour doit commencer par \"https://\".";
