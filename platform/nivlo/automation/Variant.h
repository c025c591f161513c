// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace nivlo::automation {

class Object;
using ObjectPtr = std::shared_ptr<Object>;
class Variant;
using VariantArray = std::vector<Variant>;

// A value of the object layer: empty, null, the omitted-argument marker, a
// boolean, a 16- or 32-bit integer, a double, a text, an object or an array.
// The conversions follow the conventions that host components rely on:
// integers round halves to even and raise Overflow (6) out of range, texts
// that read as numbers convert, anything else raises TypeMismatch (13).
class NIVLO_PLATFORM_EXPORT Variant
{
public:
    enum class Type { Empty, Null, Missing, Bool, Int16, Int32, Double, String, Object, Array };

    Variant() = default;
    Variant(bool value) : m_data(value) {}
    Variant(qint16 value) : m_data(value) {}
    Variant(qint32 value) : m_data(value) {}
    Variant(double value) : m_data(value) {}
    Variant(const QString &value) : m_data(value) {}
    Variant(QString &&value) : m_data(std::move(value)) {}
    Variant(const char16_t *value) : m_data(QString::fromUtf16(value)) {}
    Variant(ObjectPtr value);
    template<class T>
    requires std::is_base_of_v<Object, T> Variant(std::shared_ptr<T> value)
        : Variant(ObjectPtr(std::move(value)))
    {}
    Variant(VariantArray value);

    static Variant null();
    static Variant missing();

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isMissing() const { return type() == Type::Missing; }
    bool isObject() const { return type() == Type::Object; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isNumeric() const;

    qint32 toInt32() const;
    qint16 toInt16() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;
    // The object held; raises ObjectRequired (424) for anything else.
    ObjectPtr toObject() const;
    // The object held as class T; raises TypeMismatch when it is another class.
    template<class T>
    std::shared_ptr<T> toObjectOf() const;
    const VariantArray &toArray() const;

    // Loose equality as list readers compare ids and captions: numbers by
    // value, texts by their characters, a number and a numeric text by value.
    bool equals(const Variant &other) const;
    friend bool operator==(const Variant &a, const Variant &b) { return a.equals(b); }

    // The number at the start of a text (blanks skipped), 0 when there is none.
    static double numericValue(const QString &text);

private:
    struct EmptyTag
    {};
    struct NullTag
    {};
    struct MissingTag
    {};
    using ArrayPtr = std::shared_ptr<VariantArray>;
    std::variant<EmptyTag,
                 NullTag,
                 MissingTag,
                 bool,
                 qint16,
                 qint32,
                 double,
                 QString,
                 ObjectPtr,
                 ArrayPtr>
        m_data;

    explicit Variant(NullTag tag) : m_data(tag) {}
    explicit Variant(MissingTag tag) : m_data(tag) {}
    [[noreturn]] static void raiseTypeMismatch();
    double numberForConversion() const;
};

template<class T>
std::shared_ptr<T> Variant::toObjectOf() const
{
    auto object = std::dynamic_pointer_cast<T>(toObject());
    if (!object)
        raiseTypeMismatch();
    return object;
}

}  // namespace nivlo::automation
