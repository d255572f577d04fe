// Where the spreadsheet office listens. The program settings file's "OleObject" key
// (section "EXCEL") names it as a connection description of the office, such as
// "pipe,name=kelmor-office" or "socket,host=localhost,port=2002"; an automation
// identifier of another platform ("Excel.Application") or no value means the default.
#pragma once

#include <string>
#include <string_view>

namespace kelmor {

inline constexpr std::string_view kDefaultOfficeConnection = "pipe,name=kelmor-office";

// The connection part of Text ("uno:" and anything from the first ";" dropped), or ""
// when Text describes no connection.
std::string OfficeConnectionOf(std::string_view text);

// "OleObject" of section "EXCEL" of the settings file; "" when absent.
std::string SettingsOleObject(const std::string& ini_file);

// Identifier when it is a connection, else the settings file's value when that is one,
// else the default.
std::string SpreadsheetConnection(std::string_view identifier, const std::string& ini_file);

}  // namespace kelmor
