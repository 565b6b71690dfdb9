#pragma once
// Readable class names for log lines ("G_Worldis nothing").
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace pf {

inline std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && text) ? text : mangled;
    std::free(text);
    // Drop namespaces: the log shows the class as the game names it.
    size_t cut = name.rfind("::");
    if (cut != std::string::npos && name.find('<') == std::string::npos) name = name.substr(cut + 2);
    return name;
}

template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

} // namespace pf
