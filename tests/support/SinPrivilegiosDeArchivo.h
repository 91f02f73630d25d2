#pragma once
// While it lives, the calling thread gives up the two capabilities that let root read, write and
// change files whatever their permission bits (CAP_DAC_OVERRIDE, CAP_FOWNER), so a test of an
// unwritable file or folder meets, as root too, the refusal a user meets. Only the effective set
// changes: the capabilities stay permitted and come back when it ends. For anyone else it is a
// no-op, since they do not hold those capabilities.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace apptest {

class SinPrivilegiosDeArchivo {
  public:
    SinPrivilegiosDeArchivo() {
        if (syscall(SYS_capget, &cabecera_, antes_) != 0) return;
        __user_cap_data_struct sin[2] = {antes_[0], antes_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_FOWNER}) sin[cap / 32].effective &= ~(1u << (cap % 32));
        activo_ = syscall(SYS_capset, &cabecera_, sin) == 0;
    }
    ~SinPrivilegiosDeArchivo() {
        if (activo_) syscall(SYS_capset, &cabecera_, antes_);
    }
    SinPrivilegiosDeArchivo(const SinPrivilegiosDeArchivo&) = delete;
    SinPrivilegiosDeArchivo& operator=(const SinPrivilegiosDeArchivo&) = delete;

    // The kernel took the change (false only where capabilities cannot be read or set at all).
    bool activo() const { return activo_; }

  private:
    __user_cap_header_struct cabecera_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2] = {};
    bool activo_ = false;
};

}  // namespace apptest
