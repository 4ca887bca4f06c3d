#pragma once

// Base of the program's singletons: the constructor registers the object,
// the destructor clears the pointer again.
template <typename T>
class uSingleton
{
public:
    static T *instance() { return s_instance; }

protected:
    uSingleton() { s_instance = static_cast<T *>(this); }
    ~uSingleton()
    {
        if (s_instance == static_cast<T *>(this))
            s_instance = nullptr;
    }
    uSingleton(const uSingleton &) = delete;
    uSingleton &operator=(const uSingleton &) = delete;

private:
    static inline T *s_instance = nullptr;
};
