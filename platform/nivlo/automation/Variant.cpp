// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Variant.h"

#include "nivlo/automation/Error.h"
#include "nivlo/automation/Object.h"

#include <cmath>
#include <limits>

namespace nivlo::automation {

namespace {

// Converts and compares the values of the object layer. The numeric conversions, and toBool() for
// what is neither a boolean nor the text True or False, go through numberForConversion(), which
// turns the held value into a double or raises; the integer conversions then round that double and
// check its range. Errors raised here carry this text as their source. numericValue() stands
// apart: it reads only the start of a text and gives 0 where the conversions would raise.
const QString kSource = QStringLiteral("Variant");

[[noreturn]] void raise(qint32 number, const char *description)
{
    throw Error(number, kSource, QString::fromLatin1(description));
}

// Reads a whole text as a number: optional blanks, sign, digits with an
// optional fraction and exponent, optional blanks. False when it is no number.
// Plain integers, the usual numeric text, are read without the general parser.
bool parsePlainInteger(QStringView text, double &value)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    // Fifteen digits stay below 2^53, so the sum cannot overflow 64 bits and the double holds it
    // exactly.
    if (text.isEmpty() || text.size() > 15)
        return false;
    qint64 magnitude = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    value = double(negative ? -magnitude : magnitude);
    return true;
}

bool parseWholeNumber(const QString &text, double &value)
{
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return false;
    if (parsePlainInteger(trimmed, value))
        return true;
    bool ok = false;
    value = trimmed.toDouble(&ok);
    // The general parser also accepts texts for infinity and NaN, which must not count as numbers
    // here.
    return ok && std::isfinite(value);
}

double roundHalfToEven(double value)
{
    return std::nearbyint(value);  // default rounding mode is to nearest, ties to even
}

template<class Int>
Int toRoundedInteger(double value)
{
    // Rounding comes before the range check: for 16 bits, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and raises Overflow. The check must precede the cast, since casting an
    // out-of-range double to an integer is undefined.
    const double rounded = roundHalfToEven(value);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        raise(ErrorCode::Overflow, "Overflow");
    return Int(rounded);
}

}  // namespace

Variant::Variant(ObjectPtr value) : m_data(std::move(value))
{}

// The array sits behind a shared pointer, so copies of this Variant share one vector instead of
// copying its elements.
Variant::Variant(VariantArray value) : m_data(std::make_shared<VariantArray>(std::move(value)))
{}

Variant Variant::null()
{
    return Variant(NullTag{});
}

Variant Variant::missing()
{
    return Variant(MissingTag{});
}

Variant::Type Variant::type() const
{
    // The enumerators of Type must stay in the order of the alternatives of m_data: index 4 is
    // both qint16 and Type::Int16. Adding or moving one means changing both lists.
    return static_cast<Type>(m_data.index());
}

bool Variant::isNumeric() const
{
    switch (type()) {
        case Type::Bool:
        case Type::Int16:
        case Type::Int32:
        case Type::Double:
            return true;
        default:
            return false;
    }
}

void Variant::raiseTypeMismatch()
{
    raise(ErrorCode::TypeMismatch, "Type mismatch");
}

double Variant::numberForConversion() const
{
    switch (type()) {
        case Type::Empty:
            return 0;
        case Type::Null:
            raise(ErrorCode::InvalidUseOfNull, "Invalid use of Null");
        case Type::Bool:
            // True counts as -1, so toInt32() of True gives -1 and True equals the number -1.
            return std::get<bool>(m_data) ? -1 : 0;
        case Type::Int16:
            return std::get<qint16>(m_data);
        case Type::Int32:
            return std::get<qint32>(m_data);
        case Type::Double:
            return std::get<double>(m_data);
        case Type::String: {
            double value = 0;
            // An empty or blank text is no number and raises, unlike an Empty value, which
            // converts to 0.
            if (!parseWholeNumber(std::get<QString>(m_data), value))
                raiseTypeMismatch();
            return value;
        }
        default:
            raiseTypeMismatch();
    }
}

qint32 Variant::toInt32() const
{
    if (const auto *value = std::get_if<qint32>(&m_data))
        return *value;
    return toRoundedInteger<qint32>(numberForConversion());
}

qint16 Variant::toInt16() const
{
    if (const auto *value = std::get_if<qint16>(&m_data))
        return *value;
    return toRoundedInteger<qint16>(numberForConversion());
}

double Variant::toDouble() const
{
    return numberForConversion();
}

bool Variant::toBool() const
{
    if (const auto *value = std::get_if<bool>(&m_data))
        return *value;
    // The two words that toString() writes for booleans are read back here; other texts must be
    // numbers, so "0" is false, "2" is true and "yes" raises TypeMismatch.
    if (const auto *text = std::get_if<QString>(&m_data)) {
        const QString trimmed = text->trimmed();
        if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
    }
    return numberForConversion() != 0;
}

QString Variant::toString() const
{
    switch (type()) {
        case Type::Empty:
            return {};
        case Type::Null:
            raise(ErrorCode::InvalidUseOfNull, "Invalid use of Null");
        case Type::Bool:
            return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
        case Type::Int16:
            return QString::number(std::get<qint16>(m_data));
        case Type::Int32:
            return QString::number(std::get<qint32>(m_data));
        case Type::Double:
            // 15 significant digits drop the noise of binary fractions (0.1 + 0.2).
            return QString::number(std::get<double>(m_data), 'g', 15);
        case Type::String:
            return std::get<QString>(m_data);
        default:
            raiseTypeMismatch();
    }
}

ObjectPtr Variant::toObject() const
{
    const auto *object = std::get_if<ObjectPtr>(&m_data);
    // A Variant can hold a null object pointer and still be of type Object, so the pointer is
    // tested as well as the type.
    if (!object || !*object)
        raise(ErrorCode::ObjectRequired, "Object required");
    return *object;
}

const VariantArray &Variant::toArray() const
{
    const auto *array = std::get_if<ArrayPtr>(&m_data);
    if (!array)
        raiseTypeMismatch();
    return **array;
}

bool Variant::equals(const Variant &other) const
{
    const bool leftText = isString() || isEmpty();
    const bool rightText = other.isString() || other.isEmpty();
    // Two texts are never compared as numbers: "1" and "1.0" differ, though each equals the number
    // 1. Empty counts as the empty text here, but as 0 against a number.
    if (leftText && rightText)
        return toString() == other.toString();
    if (isObject() && other.isObject())
        return toObject() == other.toObject();
    double left = 0;
    double right = 0;
    // A side that has no number makes the values unequal instead of raising. Null therefore equals
    // nothing, not even another Null.
    try {
        left = numberForConversion();
        right = other.numberForConversion();
    } catch (const Error &) {
        return false;
    }
    return left == right;
}

double Variant::numericValue(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        return i - from;
    };
    qsizetype count = digits();
    if (i < n && text.at(i) == u'.') {
        ++i;
        count += digits();
    }
    // At least one digit is needed before or after the point: ".5" and "5." pass, while "-" and
    // "." give 0.
    if (count == 0)
        return 0;
    const qsizetype mantissaEnd = i;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        // An exponent without digits is not part of the number, so "3e+" steps back to the end of
        // "3" and gives 3.
        if (digits() == 0)
            i = mantissaEnd;
    }
    return text.mid(start, i - start).toDouble();
}

}  // namespace nivlo::automation
