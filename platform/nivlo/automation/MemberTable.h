// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/NameMatch.h"
#include "nivlo/automation/Object.h"

#include <QString>

#include <functional>
#include <vector>

namespace nivlo::automation {

// The members of a class of late-bound objects, declared by name:
//
//   static const MemberTable<RecordList> &table() {
//       static const auto t = MemberTable<RecordList>()
//           .method(u"Count", 0, 0, [](RecordList &self, Args &) { return Variant(self.count());
//           });
//       return t;
//   }
//
// Lookup is a case-insensitive scan without allocation; tables are small.
template<class T>
class MemberTable
{
public:
    using Handler = std::function<Variant(T &, Args &)>;

    MemberTable &method(QString name, std::size_t minArgs, std::size_t maxArgs, Handler handler)
    {
        return add(std::move(name), CallKind::Method, minArgs, maxArgs, std::move(handler));
    }
    MemberTable &getter(QString name, std::function<Variant(T &)> handler)
    {
        return add(std::move(name), CallKind::PropertyGet, 0, 0,
                   [h = std::move(handler)](T &self, Args &) { return h(self); });
    }
    MemberTable &setter(QString name, std::function<void(T &, const Variant &)> handler)
    {
        return add(std::move(name), CallKind::PropertyPut, 1, 1,
                   [h = std::move(handler)](T &self, Args &args) {
                       h(self, args[0].value());
                       return Variant();
                   });
    }
    // A property that can be read and written.
    MemberTable &property(QString name,
                          std::function<Variant(T &)> get,
                          std::function<void(T &, const Variant &)> set)
    {
        getter(name, std::move(get));
        return setter(std::move(name), std::move(set));
    }

    // Runs the member's handler; raises MemberNotFound (438) for a name the
    // table lacks and WrongArgumentCount (450) for a call with fewer or more
    // arguments than declared, the member their source.
    Variant invoke(T &self, const QString &member, CallKind kind, Args &args) const
    {
        const Entry *entry = find(member, kind);
        if (!entry)
            raiseMemberNotFound(member);
        checkArgCount(args, entry->minArgs, entry->maxArgs, member);
        return entry->handler(self, args);
    }

private:
    struct Entry
    {
        QString name;
        CallKind kind;
        std::size_t minArgs;
        std::size_t maxArgs;
        Handler handler;
    };

    MemberTable &add(
        QString name, CallKind kind, std::size_t minArgs, std::size_t maxArgs, Handler handler)
    {
        m_entries.push_back({std::move(name), kind, minArgs, maxArgs, std::move(handler)});
        return *this;
    }

    // A method may also be read as a property without arguments, as late
    // binding allows ("rs.EOF" and "rs.EOF()" are one call).
    const Entry *find(const QString &member, CallKind kind) const
    {
        const Entry *fallback = nullptr;
        for (const Entry &entry : m_entries) {
            if (!sameName(entry.name, member))
                continue;
            if (entry.kind == kind)
                return &entry;
            const bool readable =
                kind != CallKind::PropertyPut && entry.kind != CallKind::PropertyPut;
            if (readable)
                fallback = &entry;
        }
        return fallback;
    }

    std::vector<Entry> m_entries;
};

// Base of a class whose members are declared in a MemberTable: the class
// provides `static const MemberTable<T> &members()`.
template<class T>
class Dispatchable : public Object
{
public:
    Variant invoke(const QString &member, CallKind kind, Args &args) override
    {
        return T::members().invoke(static_cast<T &>(*this), member, kind, args);
    }
};

}  // namespace nivlo::automation
