// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/RecordFields.h"

#include "nivlo/automation/NameMatch.h"

#include <mutex>

namespace nivlo::framework {

using automation::argAt;
using automation::Args;
using automation::MemberTable;

// The ordered keys of a record. Narrow schemas are shared and immutable:
// adding a key moves a record to the schema's child for that key, found or
// made once. Wide records (a translation cache) get a private schema instead,
// so that a long chain of near-copies is never built.
struct RecordFields::Schema
{
    static constexpr qsizetype kMaxSharedWidth = 16;

    QStringList keys;
    bool shared = true;
    mutable std::mutex childrenMutex;
    mutable std::vector<std::pair<QString, std::shared_ptr<const Schema>>> children;

    static std::shared_ptr<const Schema> root()
    {
        static const auto kEmpty = std::make_shared<const Schema>();
        return kEmpty;
    }

    qsizetype indexOf(const QString &key) const
    {
        // Most lookups spell the key as it was stored: try that cheaply first.
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
                return i;
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (automation::sameName(keys[i], key))
                return i;
        return -1;
    }

    static std::shared_ptr<Schema> extended(const Schema &base, const QString &key, bool shared)
    {
        auto schema = std::make_shared<Schema>();
        schema->keys = base.keys;
        schema->keys.append(key);
        schema->shared = shared;
        return schema;
    }

    std::shared_ptr<const Schema> childWith(const QString &key) const
    {
        if (keys.size() + 1 >= kMaxSharedWidth)
            return extended(*this, key, false);
        std::lock_guard lock(childrenMutex);
        for (const auto &[childKey, child] : children)
            if (childKey == key)
                return child;
        auto child = extended(*this, key, true);
        children.emplace_back(key, child);
        return child;
    }
};

RecordFields::RecordFields() : m_schema(Schema::root())
{}

qsizetype RecordFields::indexOf(const QString &key) const
{
    return m_schema->indexOf(key);
}

const QStringList &RecordFields::keys() const
{
    return m_schema->keys;
}

void RecordFields::SetValue(const QString &key, const Variant &value)
{
    if (const qsizetype index = indexOf(key); index >= 0) {
        m_values[std::size_t(index)] = value;
        return;
    }
    if (m_schema->shared) {
        m_schema = m_schema->childWith(key);
    } else {
        // A private schema grows in place unless a copy of this record shares it.
        if (m_schema.use_count() == 1)
            std::const_pointer_cast<Schema>(m_schema)->keys.append(key);
        else
            m_schema = Schema::extended(*m_schema, key, false);
    }
    m_values.push_back(value);
}

Variant RecordFields::GetValue(const QString &key, const Variant &defaultValue) const
{
    const qsizetype index = indexOf(key);
    return index >= 0 ? m_values[std::size_t(index)] : defaultValue;
}

Variant RecordFields::Value(const QString &key) const
{
    return GetValue(key, Variant());
}

const MemberTable<RecordFields> &RecordFields::members()
{
    static const auto kTable =
        MemberTable<RecordFields>()
            .method(QStringLiteral("SetValue"), 2, 2,
                    [](RecordFields &self, Args &args) {
                        self.SetValue(args[0].value().toString(), args[1].value());
                        return Variant();
                    })
            .method(QStringLiteral("GetValue"), 1, 2,
                    [](RecordFields &self, Args &args) {
                        const Variant &fallback = argAt(args, 1);
                        return self.GetValue(args[0].value().toString(),
                                             fallback.isMissing() ? Variant() : fallback);
                    })
            .method(QStringLiteral("Value"), 1, 1, [](RecordFields &self, Args &args) {
                return self.Value(args[0].value().toString());
            });
    return kTable;
}

}  // namespace nivlo::framework
