#pragma once

// Base of the program's singletons: the constructor registers the object,
// the destructor clears the pointer again. The pointer is kept as the base
// and cast when asked for, since the derived object is not built yet while
// the base constructor runs.
template <typename T>
class uSingleton
{
public:
    static T *instance() { return s_instance ? static_cast<T *>(s_instance) : nullptr; }

protected:
    uSingleton() { s_instance = this; }
    ~uSingleton()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }
    uSingleton(const uSingleton &) = delete;
    uSingleton &operator=(const uSingleton &) = delete;

private:
    static inline uSingleton *s_instance = nullptr;
};
