// The coprocessor probe, as the processor makers document it: FNINIT and
// FNSTSW, then the control word. Both are the no-wait forms, which never wait
// on a coprocessor's busy signal: without one, on a 386 whose CR0.EM is
// clear, the bus cycles go to no chip and the status word written (if any
// is) does not read 0.
//
// With CR0.EM set, or CR0.TS, every escape opcode raises interrupt 7 (device
// not available) instead. The program installs no interrupt handler, and in
// real mode the vector is whatever the BIOS left: as a rule an IRET, which
// returns to the faulting instruction and would loop for ever. So the probe
// reads the machine status word first (SMSW, the low half of CR0, allowed in
// real and virtual-8086 mode alike) and runs no escape opcode when either
// bit is set: the system has asked for emulation, and the integer path needs
// none.
//
// A 287 beside a 386 passes the status and control word checks but lacks
// FSIN and FCOS. It still keeps projective infinity after FNINIT, where +inf
// and -inf compare equal; a 387 and its successors tell them apart.
#include <stdint.h>

#include "dos/coprocessor.h"

namespace {

constexpr uint16_t EMULATE_COPROCESSOR = 0x0004;   // CR0.EM
constexpr uint16_t TASK_SWITCHED = 0x0008;         // CR0.TS
constexpr uint16_t UNWRITTEN = 0x5A5A;
// After FNINIT: every exception masked (bits 0-5) and the infinity control
// (bit 12) projective, whatever the chip does with the reserved bits.
constexpr uint16_t CONTROL_CHECKED_BITS = 0x103F;
constexpr uint16_t CONTROL_AFTER_INIT = 0x003F;
constexpr uint16_t CONDITION_EQUAL = 0x4000;        // C3 after a comparison
constexpr uint64_t POSITIVE_INFINITY = 0x7FF0000000000000ULL;

bool coprocessor_with_sine_and_cosine()
{
    uint16_t machine_status;
    asm volatile("smsw %0" : "=r"(machine_status));
    if ((machine_status & (EMULATE_COPROCESSOR | TASK_SWITCHED)) != 0) {
        return false;
    }
    uint16_t status = UNWRITTEN;
    asm volatile("fninit\n\t"
                 "fnstsw %0"
                 : "+m"(status));
    if ((status & 0x00FF) != 0) {
        return false;
    }
    uint16_t control = UNWRITTEN;
    asm volatile("fnstcw %0" : "+m"(control));
    if ((control & CONTROL_CHECKED_BITS) != CONTROL_AFTER_INIT) {
        return false;
    }
    const uint64_t infinity = POSITIVE_INFINITY;
    uint16_t comparison;
    asm volatile("fldl %1\n\t"
                 "fld %%st(0)\n\t"
                 "fchs\n\t"
                 "fcompp\n\t"
                 "fnstsw %0"
                 : "=m"(comparison)
                 : "m"(infinity));
    return (comparison & CONDITION_EQUAL) == 0;
}

}  // namespace

bool x87_in_use;

extern "C" void detect_coprocessor()
{
    x87_in_use = coprocessor_with_sine_and_cosine();
}
