#include <iostream>

#include "frame/dd_data_model.h"
#include "refhost/model.h"

int main() {
  frame::DDDataModel component;
  refhost::Model model(component);
  model.RegisterAll();
  model.ComputeAll();
  std::cout << "registered " << model.item_list().items().size() << " items\n";
  return 0;
}
