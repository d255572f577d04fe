// Small helpers of the LibreOffice backend (UNO types; only the spreadsheet layer's own
// sources include this).
#pragma once

#include <string>
#include <string_view>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

namespace kelmor {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

inline std::string Utf8(const OUString& s) {
  return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}
inline OUString Ou(std::string_view s) {
  return OUString(s.data(), static_cast<sal_Int32>(s.size()), RTL_TEXTENCODING_UTF8);
}

inline css::beans::PropertyValue Property(const char* name, const css::uno::Any& value) {
  css::beans::PropertyValue p;
  p.Name = OUString::createFromAscii(name);
  p.Value = value;
  return p;
}

constexpr const char* kOfficeProgramFolder = "/usr/lib/libreoffice/program";

// The local side of every bridge, once per process.
Reference<css::uno::XComponentContext> LocalContext();

}  // namespace kelmor
