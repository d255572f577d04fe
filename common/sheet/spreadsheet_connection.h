// Where the spreadsheet office listens. The program settings file's "OleObject" key
// (section "EXCEL") names it as a connection description of the office, such as
// "pipe,name=calc" or "socket,host=localhost,port=2002"; an automation identifier of
// another platform ("Excel.Application") or no value means the default: a pipe of this
// user and this office profile, so that the programs of one desktop share their office
// while runs under another profile (another HOME, a scheduled job) never meet it.
#pragma once

#include <string>
#include <string_view>

namespace kelmor {

// The pipe name for user Uid and the folder holding the office profile; the folder is
// taken as it is, so callers pass it absolute and without "." or "..".
std::string OfficePipeName(unsigned uid, std::string_view profile_folder);

// The pipe of the running user and the office profile that HOME and XDG_CONFIG_HOME give.
std::string DefaultOfficeConnection();

// The connection part of Text ("uno:" and anything from the first ";" dropped), or ""
// when Text describes no connection.
std::string OfficeConnectionOf(std::string_view text);

// "OleObject" of section "EXCEL" of the settings file; "" when absent.
std::string SettingsOleObject(const std::string& ini_file);

// Why the program may not use Connection, "" when it may. The suite starts offices only on
// a pipe, which only its user can reach. A socket names an office the user opened to
// connections themselves: it is reached only when it runs already, and only on this
// computer's loopback address. ToStart: the office would be started on Connection.
std::string OfficeConnectionRefusal(std::string_view connection, bool to_start);

// Identifier when it is a connection, else the settings file's value when that is one,
// else the default.
std::string SpreadsheetConnection(std::string_view identifier, const std::string& ini_file);

}  // namespace kelmor
