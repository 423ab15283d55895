#pragma once
// Readable type names: "ViewModel.Actors.CustomerVM" and its short form "CustomerVM".
#include <string>
#include <typeinfo>

namespace Engine {

std::string QualifiedTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string QualifiedTypeName() { return QualifiedTypeName(typeid(T)); }
template <class T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace Engine
