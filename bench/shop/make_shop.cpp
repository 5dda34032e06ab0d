// Makes a generated shop in a folder, for trying the program or the reports
// at a large shop's size:
//   make_shop FOLDER [large|small|CUSTOMERS PRODUCTS NOTES SALES]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include "bench/shop/GeneratedShop.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: %s FOLDER [large|small|CUSTOMERS PRODUCTS NOTES SALES]\n", argv[0]);
        return 2;
    }
    bench::ShopSize size = bench::SmallShop;
    if (argc == 3 && std::string(argv[2]) == "large")
        size = bench::LargeShop;
    else if (argc == 6)
        size = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    if (size.customers < 1 || size.products < 1 || size.notes < 0 || size.sales < 1) {
        std::fprintf(stderr, "every size must be a positive number\n");
        return 2;
    }
    try {
        bench::FillShop(argv[1], size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s: %s\n", argv[1], size.name().c_str());
    return 0;
}
