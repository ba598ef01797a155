/*
 * Gives typed access to single Prefs entries, under a fixed name or one built around a number. Int
 * and float keys share Read and Write, which pick the Prefs call at compile time; text keys call
 * Prefs directly.
 */
#include "platform/prefs/plain_keys.h"

#include <type_traits>

#include "platform/prefs/prefs.h"

namespace Engine {
namespace {

template <class T>
T Read(const std::string& name, T absent) {
    if constexpr (std::is_same_v<T, int>)
        return Prefs::GetInt(name, absent);
    else
        return Prefs::GetFloat(name, absent);
}

template <class T>
void Write(const std::string& name, T value) {
    if constexpr (std::is_same_v<T, int>)
        Prefs::SetInt(name, value);
    else
        Prefs::SetFloat(name, value);
}

}  // namespace

template <class T>
T PlainKey<T>::Get() const {
    return Read<T>(name, absent);
}

template <class T>
void PlainKey<T>::Set(T value) const {
    Write<T>(name, value);
}

template <class T>
bool PlainKey<T>::IsStored() const {
    // Tells a stored value that happens to equal absent from a missing key, which Get alone
    // cannot.
    return Prefs::HasKey(name);
}

std::string PlainTextKey::Get() const {
    return Prefs::GetString(name);
}

void PlainTextKey::Set(const std::string& value) const {
    Prefs::SetString(name, value);
}

bool PlainTextKey::IsStored() const {
    return Prefs::HasKey(name);
}

void PlainTextKey::Delete() const {
    Prefs::DeleteKey(name);
}

template <class T>
std::string NumberedPlainKey<T>::Name(int number) const {
    // The number is not padded: prefix "lap", number 3 and suffix "_time" give "lap3_time".
    return prefix + std::to_string(number) + suffix;
}

template <class T>
T NumberedPlainKey<T>::Get(int number) const {
    return Read<T>(Name(number), absent);
}

template <class T>
void NumberedPlainKey<T>::Set(int number, T value) const {
    Write<T>(Name(number), value);
}

// The template members are defined in this source file, so other files can link only against the
// types instantiated here.
template struct PlainKey<int>;
template struct PlainKey<float>;
template struct NumberedPlainKey<int>;
template struct NumberedPlainKey<float>;

}  // namespace Engine
