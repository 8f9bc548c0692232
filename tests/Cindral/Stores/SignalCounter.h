#pragma once

#include <QObject>

#include <memory>

// Counts the emissions of one signal of an object, like a minimal spy.
class SignalCounter {
public:
    template <typename Object, typename... Args>
    SignalCounter(Object* object, void (Object::*signal)(Args...))
        : m_count(std::make_shared<int>(0))
    {
        m_connection = QObject::connect(object, signal, [count = m_count](Args...) { ++*count; });
    }
    ~SignalCounter() { QObject::disconnect(m_connection); }
    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;

    int count() const { return *m_count; }
    void clear() { *m_count = 0; }

private:
    std::shared_ptr<int> m_count;
    QMetaObject::Connection m_connection;
};
