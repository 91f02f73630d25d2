#pragma once
// Sets TZ for its lifetime, for tests that use the C library's time-zone rules themselves.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace apptest {

class Zona {
  public:
    explicit Zona(const std::string& tz) {
        if (const char* antes = std::getenv("TZ")) anterior_ = antes;
        setenv("TZ", tz.c_str(), 1);
        tzset();
    }
    ~Zona() {
        if (anterior_)
            setenv("TZ", anterior_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    Zona(const Zona&) = delete;
    Zona& operator=(const Zona&) = delete;

  private:
    std::optional<std::string> anterior_;
};

}  // namespace apptest
