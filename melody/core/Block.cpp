/*
 * Makes zero-filled Blocks with calloc, whose deleter gives the memory back with free; freeing a
 * block means assigning an empty Block to it.
 */
#include "melody/core/Block.h"

#include "melody/core/ErrorReporting.h"

namespace zamrit {

Block AllocBlock(std::size_t bytes) {
    // A request for zero bytes gives an empty block and never calls calloc.
    if (bytes == 0) return {};
    auto* memory = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    if (memory == nullptr) {
        ReportGeneralError(kNeedsMoreMemory);
        std::exit(EXIT_FAILURE);
    }
    return Block(std::unique_ptr<std::uint8_t[], Block::Release>(memory), bytes);
}

void FreeBlock(Block& block) { block = Block(); }

}  // namespace zamrit
