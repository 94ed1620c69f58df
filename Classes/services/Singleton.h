// A service that is created on first use and kept for the whole run.
#pragma once

namespace zan {

struct SingletonBase {};

template <class T, class Base = SingletonBase> class Singleton : public Base {
public:
    static T* getInstance() {
        static T* const instance = new T;
        return instance;
    }
};

} // namespace zan
