#include "validation/RandomGenerator.h"

namespace validation {

RandomGenerator& ProcessGenerator()
{
    static RandomGenerator generator;
    return generator;
}

} // namespace validation
