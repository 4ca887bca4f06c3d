#pragma once

#include <QAtomicPointer>

// Base of the platform interfaces: the program uses the system's implementation
// unless another one (a test's fake) has been installed.
template <typename T>
class platformService
{
public:
    // The installed implementation, else the system's own (T::system()).
    static T *current()
    {
        T *installed = s_installed.loadAcquire();
        return installed ? installed : T::system();
    }
    // Installs an implementation; null goes back to the system's.
    static void setCurrent(T *implementation) { s_installed.storeRelease(implementation); }
    // The installed implementation; null while the system's serves.
    static T *installed() { return s_installed.loadAcquire(); }

protected:
    platformService() = default;

private:
    static inline QAtomicPointer<T> s_installed;
};
